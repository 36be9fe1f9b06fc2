/*
 * Runs a private cupsd from a temporary folder and inspects what it prints. start() writes the
 * configuration, spawns the server, waits for its socket, publishes CUPS_SERVER and makes the
 * queue with lpadmin. A test then prints, calls waitForPrinted(), and reads the result through
 * pdfinfo or pdftoppm. The command-line tools go through run(), while the server itself is spawned
 * directly and tracked by m_pid, where -1 means that none is running.
 */
#include "support/PrivateCupsd.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvello::test {

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";

// With WNOHANG, waitpid returns 0 while the child still runs and its PID once it has ended. A true
// result also reaps the child.
bool Exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

PrivateCupsd::~PrivateCupsd()
{
    // The destructor body runs before m_dir is destroyed, so the server is gone before its folder
    // is removed.
    stop();
}

// argv[0] is the program and must be present. False covers a failed start, a timeout, a crash and
// a nonzero exit code. `output` is left alone on a failed start or a timeout, but is filled on a
// nonzero exit, so callers can quote the tool's message.
bool PrivateCupsd::run(const std::vector<std::string>& argv, std::string* output, int timeoutMs) const
{
    QProcess process;
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << QString::fromStdString(argv[i]);
    // Error text arrives in the same stream as normal output, which is how lpadmin's complaints
    // reach m_error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(argv[0]), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = process.readAll().toStdString();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PrivateCupsd::start()
{
    if (access(kCupsd, X_OK) != 0) {
        m_error = "cupsd is not installed (cups-daemon)";
        return false;
    }
    const auto dir = m_dir.path();
    for (const char* sub : {"spool", "state", "cache", "log"})
        std::filesystem::create_directories(dir / sub);
    // The filters run as the server's own user, which must reach the queue's file.
    chmod(dir.c_str(), 0755);
    // World-writable with the sticky bit: the filters' user can create files here but not delete
    // those of others.
    chmod((dir / "spool").c_str(), 01777);
    const std::string socket = (dir / "cups.sock").string();
    std::ofstream(dir / "cupsd.conf") << "Listen " << socket << "\nLogLevel warn\nBrowsing No\n"
                                      << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
    std::ofstream(dir / "cups-files.conf")
        << "FileDevice Yes\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nServerRoot " << dir.string()
        << "\nRequestRoot " << (dir / "spool").string() << "\nTempDir " << (dir / "spool").string() << "\nStateDir "
        << (dir / "state").string() << "\nCacheDir " << (dir / "cache").string() << "\nErrorLog "
        << (dir / "log/error_log").string() << "\nAccessLog " << (dir / "log/access_log").string() << "\nPageLog "
        << (dir / "log/page_log").string() << "\n";

    const std::string conf = (dir / "cupsd.conf").string();
    const std::string files = (dir / "cups-files.conf").string();
    // With -f cupsd stays in the foreground, so the spawned PID is the server itself and stop()
    // can signal it.
    const char* argv[] = {kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "log/stderr").c_str(), O_WRONLY | O_CREAT, 0644);
    const int spawned = posix_spawn(&m_pid, kCupsd, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_pid = -1;
        m_error = "cupsd could not be started";
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // The socket's appearance is the sign that the server is up. The loop also ends early when the
    // process dies, instead of using up the ten seconds.
    while (!std::filesystem::exists(socket)) {
        if (Exited(m_pid) || deadline.hasExpired()) {
            m_error = "cupsd did not come up: " + readFile(dir / "log/stderr") + readFile(dir / "log/error_log");
            if (!Exited(m_pid))
                stop();
            m_pid = -1;
            return false;
        }
        QThread::msleep(50);
    }
    // This must come before the lpadmin calls: they inherit the environment and would otherwise
    // talk to the system's own print server.
    setenv("CUPS_SERVER", socket.c_str(), 1);
    const std::string ppd = std::string(ORVELLO_TEST_DATA_DIR) + "/print/OrvelloTest.ppd";
    std::string output;
    // After -p, the -E option enables the queue and makes it accept jobs. The second call makes it
    // the default, so a job that names no printer lands here.
    if (!run({"/usr/sbin/lpadmin", "-p", "OrvelloTest", "-E", "-v", "file://" + printedFile().string(), "-P", ppd},
            &output) ||
        !run({"/usr/sbin/lpadmin", "-d", "OrvelloTest"}, &output)) {
        m_error = "the test queue could not be made: " + output;
        stop();
        return false;
    }
    return true;
}

void PrivateCupsd::stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    const QDeadlineTimer deadline(5000);
    // SIGTERM gives the server five seconds to finish. After that SIGKILL ends it, and the
    // blocking waitpid reaps it so that no zombie stays.
    while (!Exited(m_pid)) {
        if (deadline.hasExpired()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            break;
        }
        QThread::msleep(20);
    }
    m_pid = -1;
}

bool PrivateCupsd::waitForPrinted(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        std::string jobs;
        // An empty listing alone is not enough, since it also holds before any job was sent; the
        // file must exist and have content. Testing exists() first keeps file_size() from throwing
        // on a missing file.
        if (run({"/usr/bin/lpstat", "-o"}, &jobs, 5000) && jobs.empty() && std::filesystem::exists(printedFile()) &&
            std::filesystem::file_size(printedFile()) > 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

void PrivateCupsd::clearPrinted() const
{
    // The error code overload keeps a file that was never printed from raising an exception.
    std::error_code ignored;
    std::filesystem::remove(printedFile(), ignored);
}

int PrivateCupsd::printedPages() const
{
    std::string info;
    if (!run({"/usr/bin/pdfinfo", printedFile().string()}, &info))
        return -1;
    const auto at = info.find("Pages:");
    // The 6 skips "Pages:", and atoi passes over the padding, so "Pages:   3" gives 3.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

QString PrivateCupsd::printedTitle() const
{
    std::string info;
    if (!run({"/usr/bin/pdfinfo", printedFile().string()}, &info))
        return {};
    const auto at = info.find("Title:");
    if (at == std::string::npos)
        return {};
    const auto end = info.find('\n', at);
    // For "Title:  Memo" at position 0 the line ends at 12, so six characters from 6 on are taken
    // and trimmed to "Memo".
    return QString::fromStdString(info.substr(at + 6, end - at - 6)).trimmed();
}

std::filesystem::path PrivateCupsd::renderPage(int page, int dpi) const
{
    const auto stem = m_dir.path() / ("page" + std::to_string(page));
    const std::string number = std::to_string(page);
    // Equal -f and -l select one page. -singlefile stops pdftoppm from adding a page number to the
    // name, so page 3 ends up exactly in page3.png.
    if (!run({"/usr/bin/pdftoppm", "-png", "-singlefile", "-r", std::to_string(dpi), "-f", number, "-l", number,
            printedFile().string(), stem.string()}))
        return {};
    return stem.string() + ".png";
}

} // namespace orvello::test
