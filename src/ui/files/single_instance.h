#pragma once
// One corecalc per user and desktop login: a later `corecalc FILE.corecalc`
// hands its files to the running program over a local socket and exits.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace corecalc::ui {

// The socket name for this user and login session. Under XDG_RUNTIME_DIR
// (private to the user) when there is one, else a user-tagged name in the
// temporary folder.
QString instanceServerName();

// Hands the files (made absolute: the running program has another working
// folder) to the program listening on `name`. True once it has taken them;
// false when nothing listens or it does not answer in time.
bool handToRunningInstance(const QStringList& files, const QString& name = instanceServerName());

// Listens for files that later starts hand over; `open` is called for each,
// from the event loop, after the sender has its answer.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(const QString& path)>;
    InstanceServer(Opener open, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts listening; a socket left behind by a program that died is
    // replaced. False when another program holds the name.
    bool listen(const QString& name = instanceServerName());

private:
    void accept();
    Opener open_;
    QLocalServer* server_;
};

}  // namespace corecalc::ui
