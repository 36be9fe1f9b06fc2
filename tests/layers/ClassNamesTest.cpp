// One class per name: a class or struct defined at namespace scope in src/
// has a name no other such class has, whatever its namespace, so that a
// reader never has to work out which of two the code means. Helpers inside
// an anonymous namespace and nested classes are local and not counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Definition {
    std::string name;
    std::string where; // file:line
};

// The sources are clang-formatted without namespace indentation, so a class
// at namespace scope starts in the first column and a nested one does not.
std::vector<Definition> namespaceScopeClasses(std::istream& source, const std::string& file)
{
    static const std::regex definition(
        R"re(^(?:template\s*<.*>\s*)?(?:class|struct)\s+(\w+)(?!\w|::)(?:\s+final)?\s*(?::(?!:)[^;]*|\{.*)?$)re");
    static const std::regex oneLine(
        R"re(^(?:template\s*<.*>\s*)?(?:class|struct)\s+(\w+)(?:\s+final)?\s*\{.*\};\s*$)re");
    static const std::regex anonymousOpen(R"re(^namespace\s*\{)re");
    static const std::regex anonymousClose(R"re(^\}\s*//\s*namespace\s*$)re");
    std::vector<Definition> found;
    int anonymousDepth = 0;
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
        // Only these lines can matter; the rest skip the slow expressions.
        if (!line.starts_with("class") && !line.starts_with("struct") && !line.starts_with("template") &&
            !line.starts_with("namespace") && !line.starts_with("}"))
            continue;
        if (std::regex_search(line, anonymousOpen)) {
            ++anonymousDepth;
            continue;
        }
        if (anonymousDepth > 0 && std::regex_search(line, anonymousClose)) {
            --anonymousDepth;
            continue;
        }
        std::smatch match;
        if (anonymousDepth == 0 &&
            (std::regex_match(line, match, definition) || std::regex_match(line, match, oneLine)))
            found.push_back({match[1].str(), file + ":" + std::to_string(number)});
    }
    return found;
}

// Every name defined more than once, with where, one line per name.
std::string doubles(const std::vector<Definition>& definitions)
{
    std::map<std::string, std::vector<std::string>> places;
    for (const Definition& definition : definitions)
        places[definition.name].push_back(definition.where);
    std::ostringstream out;
    for (const auto& [name, where] : places) {
        if (where.size() < 2)
            continue;
        out << name << ":";
        for (const std::string& place : where)
            out << " " << place;
        out << "\n";
    }
    return out.str();
}

TEST(ClassNames, NoTwoClassesOfSrcShareAName)
{
    const fs::path root = ORVELLO_SOURCE_DIR;
    std::vector<Definition> all;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream file(entry.path());
        for (Definition& definition : namespaceScopeClasses(file, fs::relative(entry.path(), root).string()))
            all.push_back(std::move(definition));
    }
    EXPECT_EQ(doubles(all), "");
}

// The check itself: what counts as a definition at namespace scope.
TEST(ClassNames, OnlyNamespaceScopeDefinitionsCount)
{
    struct Case {
        const char* source;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases {
        {"namespace a {\nclass Shown {\n};\n} // namespace a\n", {"Shown"}},
        {"class Derived final : public Base {\n};\n", {"Derived"}},
        {"class Split\n    : public Base {\n};\n", {"Split"}},
        {"struct Small { int x; };\n", {"Small"}},
        {"template <typename T>\nclass Slot {\n};\n", {"Slot"}},
        {"template <typename T> class Inline {\n};\n", {"Inline"}},
        {"class Declared;\nstruct AlsoDeclared;\n", {}},
        {"struct Outer::Inner {\n};\nclass Outer::Other : public Base {\n};\n", {}},
        {"class Outer {\n    struct Nested {\n    };\n};\n", {"Outer"}},
        {"namespace {\nclass Local {\n};\n} // namespace\nclass After {\n};\n", {"After"}},
        {"namespace x {\nnamespace {\nstruct Helper {\n};\n} // namespace\n} // namespace x\n", {}},
        {"enum class Kind { A };\n", {}},
    };
    for (const Case& c : cases) {
        std::istringstream source(c.source);
        std::vector<std::string> names;
        for (const Definition& definition : namespaceScopeClasses(source, "f.h"))
            names.push_back(definition.name);
        EXPECT_EQ(names, c.names) << c.source;
    }
}

TEST(ClassNames, ADoubleIsReportedWithBothPlaces)
{
    EXPECT_EQ(doubles({{"Once", "a.h:1"}, {"Twice", "a.h:2"}, {"Twice", "b/b.h:9"}}), "Twice: a.h:2 b/b.h:9\n");
}

} // namespace
