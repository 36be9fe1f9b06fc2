// The folders of src/ form layers: a file includes headers of its own part
// or of a lower layer, never of its own layer's other parts or of a higher one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Part {
    std::string folder; // relative to src/, ending in '/'
    int layer;
};

// From the bottom up; a file belongs to the part with the longest folder that holds it.
const std::vector<Part> kParts {
    {"platform/", 0},
    {"uikit/", 1},
    {"seekora/", 1},
    {"core/links/", 2},
    {"core/settings/", 2},
    {"core/launch/", 3},
    {"core/card/", 3},
    {"core/alerts/", 3},
    {"oneclick/", 4},
    {"pdfedit/", 4},
    {"pictureview/", 5},
    {"pdfedit/grid/", 5},
    {"pdfedit/mendora/", 5},
    {"browser/", 6},
    {"dialogs/", 6},
    {"scanning/", 7},
    {"pdfedit/window/", 7},
    {"preferences/", 8},
    {"pdfedit/print/", 8},
    {"oneclick/settings/", 8},
    {"oneclick/run/", 8},
    {"app/scanselect/", 8},
    {"app/", 9},
};

std::optional<Part> partOf(const std::string& path)
{
    std::optional<Part> found;
    for (const Part& part : kParts)
        if (path.starts_with(part.folder) && (!found || part.folder.size() > found->folder.size()))
            found = part;
    return found;
}

struct Include {
    std::string file;
    int line;
    std::string header;
};

std::vector<Include> projectIncludes(const fs::path& root)
{
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            std::smatch match;
            if (std::regex_search(line, match, include) && fs::exists(root / match[1].str()))
                found.push_back({fs::relative(entry.path(), root).string(), number, match[1].str()});
        }
    }
    return found;
}

TEST(IncludeLayers, EveryFolderOfSrcHasALayer)
{
    const fs::path root = ORVELLO_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")) {
            EXPECT_TRUE(partOf(fs::relative(entry.path(), root).string())) << entry.path() << " has no layer";
        }
    }
}

TEST(IncludeLayers, NoFileIncludesASideOrHigherPart)
{
    std::ostringstream wrong;
    for (const Include& include : projectIncludes(ORVELLO_SOURCE_DIR)) {
        const auto from = partOf(include.file);
        const auto to = partOf(include.header);
        if (!from || !to || from->folder == to->folder)
            continue;
        if (to->layer >= from->layer)
            wrong << include.file << ":" << include.line << " includes " << include.header << " (" << from->folder
                  << " is layer " << from->layer << ", " << to->folder << " is layer " << to->layer << ")\n";
    }
    EXPECT_EQ(wrong.str(), "");
}

// The check itself: a part is found by its longest folder.
TEST(IncludeLayers, APathBelongsToItsInnermostPart)
{
    EXPECT_EQ(partOf("app/scanselect/ScanSelection.cpp")->folder, "app/scanselect/");
    EXPECT_EQ(partOf("app/AppController.cpp")->folder, "app/");
    EXPECT_FALSE(partOf("nowhere/File.h"));
}

} // namespace
