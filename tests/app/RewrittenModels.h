// The program's resources with its printer models rewritten, for the running
// program while an instance lives: the models are rewritten, the rest linked.
#pragma once

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"

#include <QString>
#include <QVariantMap>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace journey {

class RewrittenModels {
public:
    // `rewrite` gets each model file's name and its contents to change.
    using Rewrite = std::function<void(const QString& modelFile, QVariantMap& model)>;

    RewrittenModels(const std::filesystem::path& folder, const Rewrite& rewrite)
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
                rewrite(QString::fromStdString(entry.path().filename().string()), model);
            EXPECT_EQ(platform::plist::writeFile(folder / "models" / entry.path().filename(), model), platform::noErr);
        }
        setenv("ORVELLO_RESOURCE_DIR", folder.c_str(), 1);
    }
    ~RewrittenModels() { unsetenv("ORVELLO_RESOURCE_DIR"); }
    RewrittenModels(const RewrittenModels&) = delete;
    RewrittenModels& operator=(const RewrittenModels&) = delete;
};

// Every printer model names a help book that is not installed.
class ModelsWithoutHelpBook : public RewrittenModels {
public:
    explicit ModelsWithoutHelpBook(const std::filesystem::path& folder)
        : RewrittenModels(folder, [](const QString&, QVariantMap& model) {
            model.insert(QStringLiteral("HelpBook"), QStringLiteral("NotInstalled"));
        })
    {
    }
};

} // namespace journey
