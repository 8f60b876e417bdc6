#include "ui/displaycheck.h"

#include <QByteArray>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace trinka {
namespace {

std::atomic<DisplayCheck*> s_active = nullptr; // the check whose handler is installed
// Kept beyond the check, for a message from another thread that reaches the handler as it goes.
std::atomic<QtMessageHandler> s_previous = nullptr;

// What QGuiApplication reads from its command line; it takes the options out of argv later.
QString Option(int argc, char** argv, const char* name, const char* variable) {
    const QByteArray single = QByteArray("-") + name;
    const QByteArray dashed = QByteArray("--") + name;
    for (int i = 1; i + 1 < argc; ++i) {
        if (single == argv[i] || dashed == argv[i]) return QString::fromLocal8Bit(argv[i + 1]);
    }
    return qEnvironmentVariable(variable);
}

bool NoPlatformCouldStart(const QString& text) {
    return text.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

} // namespace

DisplayCheck::DisplayCheck(int argc, char** argv)
    : m_platform(Option(argc, argv, "platform", "QT_QPA_PLATFORM")),
      m_display(Option(argc, argv, "display", "DISPLAY")) {
    s_active = this;
    s_previous = qInstallMessageHandler(&DisplayCheck::Handle);
}

DisplayCheck::~DisplayCheck() {
    Opened();
}

void DisplayCheck::Opened() {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(m_mutex);
        if (m_opened) return;
        m_opened = true;
        qInstallMessageHandler(s_previous);
        s_active = nullptr;
        held.swap(m_held);
    }
    for (const HeldMessage& message : held)
        PassOn(message);
}

void DisplayCheck::PassOn(const HeldMessage& message) const {
    const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                     message.function.isNull() ? nullptr : message.function.constData(),
                                     message.category.isNull() ? nullptr : message.category.constData());
    s_previous.load()(message.type, context, message.text);
}

QString DisplayCheck::FailureLine(const QString& platform, const QString& display, const QString& wayland) {
    // A list of platforms is tried in turn, and the line speaks of the first; options follow a colon.
    const QString name = platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    if (!name.isEmpty() && name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
        return QStringLiteral("trinka: cannot open a display with the \"%1\" platform").arg(platform);
    if (display.isEmpty() && wayland.isEmpty())
        return QStringLiteral("trinka: cannot open a display: DISPLAY is not set");
    if (display.isEmpty()) return QStringLiteral("trinka: cannot open Wayland display \"%1\"").arg(wayland);
    if (wayland.isEmpty()) return QStringLiteral("trinka: cannot open display \"%1\"").arg(display);
    return QStringLiteral("trinka: cannot open display \"%1\" nor Wayland display \"%2\"")
        .arg(display, wayland);
}

void DisplayCheck::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    DisplayCheck* check = s_active;
    std::unique_lock<std::mutex> lock;
    if (check) lock = std::unique_lock(check->m_mutex);
    if (!check || check->m_opened) {
        if (lock) lock.unlock();
        s_previous.load()(type, context, text);
        return;
    }
    check->m_held.push_back({type, QByteArray(context.file), context.line, QByteArray(context.function),
                             QByteArray(context.category), text});
    if (type != QtFatalMsg) return;
    if (NoPlatformCouldStart(text)) {
        const QString line =
            FailureLine(check->m_platform, check->m_display, qEnvironmentVariable("WAYLAND_DISPLAY"));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        // Nothing was made that needs tearing down, and Qt would abort as soon as this returns.
        _exit(1);
    }
    // Any other fatal message is Qt's to tell, with what led up to it; Qt aborts afterwards.
    lock.unlock();
    check->Opened();
}

} // namespace trinka
