#include "mainwin/terminationsignals.h"

#include <QSocketNotifier>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array watchedSignals{SIGTERM, SIGHUP, SIGINT};

// The socket pair's ends: [0] is read by the event loop, [1] written by the handler.
int socketEnds[2] = {-1, -1};
// Set once a signal came: the program is ending, and a later signal must not end it half-way.
volatile std::sig_atomic_t signalled = 0;
struct sigaction previousActions[watchedSignals.size()];

extern "C" void noteSignal(int number)
{
    // Only what is safe in a signal handler: one write that never blocks, errno kept.
    const int savedErrno = errno;
    signalled = 1;
    const auto byte = static_cast<unsigned char>(number);
    if (::write(socketEnds[1], &byte, 1) < 0) {
        // A full socket already holds a signal that ends the program.
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(socketEnds[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, socketEnds) != 0)
        return;
    for (const int end : socketEnds)
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(socketEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < watchedSignals.size(); ++i)
        ::sigaction(watchedSignals[i], &action, &previousActions[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < watchedSignals.size(); ++i)
        ::sigaction(watchedSignals[i], signalled ? &ignore : &previousActions[i], nullptr);
    delete m_notifier;
    for (int &end : socketEnds) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignals::readSignals()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(socketEnds[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
    }
}

#else

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::readSignals() {}

#endif
