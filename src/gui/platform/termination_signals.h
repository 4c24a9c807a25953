#pragma once
// SIGTERM, SIGINT and SIGHUP end the program as its own end does: the event loops stop with
// 128 + the signal's number and everything is destroyed in order (an open terminal hangs up,
// a file half received by telesoftware is removed), instead of the process vanishing. A
// second signal while that runs ends the process at once.

class QObject;

namespace domora::gui {

// Installs the handlers; the notifier that serves them is a child of `parent`.
void endEventLoopsOnTerminationSignals(QObject* parent);

} // namespace domora::gui
