#include "ui/files/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#if CORECALC_SINGLE_INSTANCE
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#endif

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace corecalc::ui {
namespace {

#if CORECALC_SINGLE_INSTANCE
constexpr int kTimeoutMs = 3000;
// A request is a JSON array of paths on one line; anything longer is not ours.
constexpr qint64 kRequestLimit = 256 * 1024;
const QByteArray kTaken = QByteArrayLiteral("ok\n");
#endif

QString sanitized(QString text) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

QString userTag() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return sanitized(qEnvironmentVariable("USERNAME"));
#endif
}

// The login session and the display it draws on: two logins of one user
// (a desktop and a remote one) each get their own program.
QString sessionTag() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    QString session = qEnvironmentVariable("XDG_SESSION_ID");
    if (session.isEmpty()) session = qEnvironmentVariable("SESSIONNAME");  // Windows
    return sanitized(session + QLatin1Char('-') + display);
}

}  // namespace

QString instanceServerName() {
    const QString name = QStringLiteral("corecalc-") + userTag() + QLatin1Char('-') + sessionTag();
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name);
#endif
    return name;
}

#if CORECALC_SINGLE_INSTANCE

bool handToRunningInstance(const QStringList& files, const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kTimeoutMs)) return false;
    QJsonArray paths;
    for (const QString& file : files) paths.append(QFileInfo(file).absoluteFilePath());
    socket.write(QJsonDocument(paths).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < kTaken.size()) {
        if (!socket.waitForReadyRead(kTimeoutMs)) return false;
        answer += socket.readAll();
    }
    return answer == kTaken;
}

InstanceServer::InstanceServer(Opener open, QObject* parent)
    : QObject(parent), open_(std::move(open)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& name) {
    // Listening with access options puts the socket in place by renaming,
    // which would take the name from a live program: ask first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) return false;
    // What is left is a socket file of a program that died.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void InstanceServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that never finishes its line is dropped.
        QTimer::singleShot(kTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kRequestLimit) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine()) return;
            const QJsonDocument request = QJsonDocument::fromJson(socket->readLine(kRequestLimit));
            if (!request.isArray()) {
                socket->abort();
                return;
            }
            socket->write(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            QStringList paths;
            for (const QJsonValue& path : request.array())
                if (path.isString()) paths << path.toString();
            // Opened after the sender has its answer: a notice about a bad
            // file must not keep the other program waiting.
            QTimer::singleShot(0, this, [this, paths] {
                for (const QString& path : paths) open_(path);
            });
        });
    }
}

#else  // a Qt without its network module (the Windows build): every start is the first

bool handToRunningInstance(const QStringList&, const QString&) {
    return false;
}

InstanceServer::InstanceServer(Opener open, QObject* parent)
    : QObject(parent), open_(std::move(open)), server_(nullptr) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString&) {
    return false;
}

void InstanceServer::accept() {}

#endif

}  // namespace corecalc::ui
