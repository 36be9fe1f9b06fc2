#include "platform/classic/LocaleId.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(LocaleIdTest, TheFirstPreferredLanguagePicksTheLocalisation)
{
    struct Case {
        QStringList languages;
        LocaleId expected;
    };
    const Case cases[] = {
        {{"ja-JP"}, LocaleId::Japanese},
        {{"en-GB", "de-DE"}, LocaleId::Britain},
        {{"en-US"}, LocaleId::English},
        {{"en"}, LocaleId::English},
        {{"de-DE", "en-US"}, LocaleId::German},
        {{"fr-CA"}, LocaleId::French},
        {{"it"}, LocaleId::Italian},
        {{"es-ES"}, LocaleId::Spanish},
        {{"nl-NL"}, LocaleId::Dutch},
        // A language the program is not translated into, or no answer.
        {{"pl-PL", "en-US"}, LocaleId::Japanese},
        {{}, LocaleId::Japanese},
        // LANG=C or POSIX: Qt answers "C", whose messages are English.
        {{"C"}, LocaleId::English},
        {{"POSIX"}, LocaleId::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleIdFor(c.languages), c.expected) << c.languages.join(',').toStdString();
}
