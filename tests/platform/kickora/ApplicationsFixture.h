#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace orvello::test {

// A private desktop: data and configuration folders of its own, and a
// recorder program that writes each start's arguments, one per line, into a
// file of its own in the "runs" folder.
class ApplicationsFixture {
public:
    ApplicationsFixture()
        : m_saved {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS"), qgetenv("XDG_CONFIG_HOME"),
              qgetenv("XDG_CONFIG_DIRS"), qgetenv("PATH")}
    {
        std::filesystem::create_directories(m_dir / "data/applications");
        std::filesystem::create_directories(m_dir / "sys/applications");
        std::filesystem::create_directories(m_dir / "config");
        std::filesystem::create_directories(m_dir / "runs");
        std::filesystem::create_directories(m_dir / "bin");
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_DATA_DIRS", path("sys").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("sysconfig").toUtf8());
        m_recorder = script("recorder");
        qputenv("PATH", (path("bin") + ":/usr/bin:/bin").toUtf8());
    }
    ~ApplicationsFixture()
    {
        const char* names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "PATH"};
        for (int i = 0; i < 5; ++i) {
            if (m_saved[i].isEmpty())
                qunsetenv(names[i]);
            else
                qputenv(names[i], m_saved[i]);
        }
    }

    QString path(const std::string& name) const { return QString::fromStdString((m_dir / name).string()); }
    QString recorder() const { return m_recorder; }

    // An executable in the fixture's "bin" folder (on PATH) that records its arguments.
    QString script(const std::string& name) const
    {
        const auto file = m_dir.write("bin/" + name,
            "#!/bin/sh\nout=\"" + (m_dir / "runs").string() + "/" + name +
                ".$$\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n" +
                "mv \"$out.tmp\" \"$out\"\n");
        ::chmod(file.c_str(), 0755);
        return QString::fromStdString(file.string());
    }

    // A desktop entry in the user's applications folder ("sys" for the system's).
    QString entry(const std::string& id, const std::string& body, const std::string& where = "data") const
    {
        return QString::fromStdString(
            m_dir.write(where + "/applications/" + id, "[Desktop Entry]\nType=Application\n" + body).string());
    }

    void write(const std::string& name, const std::string& bytes) const { m_dir.write(name, bytes); }

    // The argument lists of the starts so far, waiting up to 5 s for `count` of them.
    QList<QStringList> runs(int count) const
    {
        QElapsedTimer clock;
        clock.start();
        QStringList files;
        while (clock.elapsed() < 5000) {
            files = QDir(path("runs")).entryList({"*"}, QDir::Files, QDir::Name);
            files.removeIf([](const QString& name) { return name.endsWith(".tmp"); });
            if (files.size() >= count)
                break;
            QThread::msleep(20);
        }
        QList<QStringList> result;
        for (const QString& name : files) {
            QFile file(path("runs") + "/" + name);
            file.open(QIODevice::ReadOnly);
            QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            lines.removeLast();
            result << lines;
        }
        return result;
    }

private:
    TempDir m_dir;
    QByteArray m_saved[5];
    QString m_recorder;
};

} // namespace orvello::test
