/*
 * Feeds short content streams to BeginsWithFamilyMarker and checks that the first line holding a
 * token settles the answer alone, after blank lines are skipped.
 */
#include "platform/ingesta/pdf/FamilyMarker.h"

#include <gtest/gtest.h>

#include <string>

using platform::pdf::BeginsWithFamilyMarker;

TEST(FamilyMarker, OnlyTheFirstLineWithTokensCounts)
{
    struct Case {
        std::string stream;
        bool expected;
    };
    // The explicit length of 20 in the last case keeps its leading NUL, which is skipped like
    // white space.
    const Case cases[] = {
        {"% TAMIX_PFINF_TYPE1\nq\n", true},
        {"%\tTAMIX_PFINF_TYPE2", true},
        {"\r\n  \n% TAMIX_PFINF_TYPE1\r", true},
        {"% TAMIX_PFINF_TYPEX and more\n", false},
        {"%TAMIX_PFINF_TYPE1\n", false},
        {"%\n% TAMIX_PFINF_TYPE1\n", false},
        {"q\n% TAMIX_PFINF_TYPE1\n", false},
        {"% TAMIX_PFINF_TYP\n", false},
        {"", false},
        {std::string("\0% TAMIX_PFINF_TYPE1", 20), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeginsWithFamilyMarker(c.stream), c.expected) << c.stream;
}
