// The program's resources with every printer model naming a help book that
// is not installed, for the running program while this lives.
#pragma once

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace journey {

class ModelsWithoutHelpBook {
public:
    // Lays the copy out under `folder`; the models are rewritten, the rest linked.
    explicit ModelsWithoutHelpBook(const std::filesystem::path& folder)
    {
        namespace fs = std::filesystem;
        const fs::path resources = platform::ResourceDir();
        fs::create_directories(folder / "models");
        for (const auto& entry : fs::directory_iterator(resources))
            if (entry.path().filename() != "models")
                fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(resources / "models")) {
            if (entry.path().extension() != ".plist")
                continue;
            QVariantMap model = platform::plist::readFile(entry.path()).value.toMap();
            if (!model.isEmpty())
                model.insert(QStringLiteral("HelpBook"), QStringLiteral("NotInstalled"));
            EXPECT_EQ(platform::plist::writeFile(folder / "models" / entry.path().filename(), model), platform::noErr);
        }
        setenv("ORVELLO_RESOURCE_DIR", folder.c_str(), 1);
    }
    ~ModelsWithoutHelpBook() { unsetenv("ORVELLO_RESOURCE_DIR"); }
    ModelsWithoutHelpBook(const ModelsWithoutHelpBook&) = delete;
    ModelsWithoutHelpBook& operator=(const ModelsWithoutHelpBook&) = delete;
};

} // namespace journey
