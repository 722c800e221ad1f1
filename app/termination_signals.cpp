// Termination signals turned into an ordinary end: the handler only writes a byte to a socket, which the event loop
// reads.
#include "app/termination_signals.h"

#include "ui/form.h"
#include "ui/forms.h"
#include "ui/window_names.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGHUP, SIGINT};
int g_signalled[2] = {-1, -1};  // the socket pair: the handler writes to [0], the event loop reads [1]

// Only what a signal handler may do: this signal takes its default course the next time it comes (another of
// them still asks for the same end), the event loop hears of this one.
extern "C" void OnEndingSignal(int signal) {
    const int savedErrno = errno;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalled[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void EndOnTerminationSignals(Forms& forms) {
    if (g_signalled[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalled) != 0) {
        return;  // without the socket the signals keep their default course
    }
    auto* notifier = new QSocketNotifier(g_signalled[1], QSocketNotifier::Read, &forms);
    QObject::connect(notifier, &QSocketNotifier::activated, &forms, [notifier, &forms] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_signalled[1], &byte, 1);
        notifier->setEnabled(false);  // one end; a second signal ends the program by itself
        if (Form* main = forms.find<Form>(WindowName::kMain)) {
            main->close();
        } else {
            QCoreApplication::quit();
        }
    });
    for (const int signal : kEndingSignals) {
        // A signal the program was started to ignore ("nohup velmora", "velmora &" from a script) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}
