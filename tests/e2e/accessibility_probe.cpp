// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_probe.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>

namespace {

// An accessible object's address: its connection and its object path.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

// Marshals a reference as the D-Bus structure (so), the form in which AT-SPI passes object
// addresses. The order of the fields must stay that of the reading operator below.
QDBusArgument &operator<<(QDBusArgument &argument, const Reference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

// Reads back what the operator above writes. The service and path can be extracted only between
// beginStructure() and endStructure().
const QDBusArgument &operator>>(const QDBusArgument &argument, Reference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
// A bit number, not a mask: find() tests it as 1u << 25, that is 0x02000000, in the first word of
// the state.
constexpr quint32 StateShowing = 25; // ATSPI_STATE_SHOWING

} // namespace

// The two declarations make the types known to QVariant; the constructor registers them with D-Bus
// as well. Replies that hold references need both steps.
Q_DECLARE_METATYPE(Reference)
Q_DECLARE_METATYPE(QList<Reference>)

AccessibilityProbe::AccessibilityProbe()
    : m_previousAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    // Must come before the first GetChildren call: a reply of an unregistered type is invalid, and
    // find() would take every object to be childless.
    qDBusRegisterMetaType<Reference>();
    qDBusRegisterMetaType<QList<Reference>>();
    // With --nofork the daemon stays the process that m_sessionBus holds, so the destructor can
    // end it.
    m_sessionBus.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QByteArray address;
    // The address may arrive in pieces, so it counts as complete only at its newline. A wait that
    // fails, after ten seconds without output or because the daemon ended, leaves the loop and the
    // probe not ready.
    while (!address.endsWith('\n') && m_sessionBus.waitForReadyRead(10000))
        address += m_sessionBus.readAllStandardOutput();
    if (!address.endsWith('\n'))
        return;
    // Only programs started after this inherit the new address, so a test must build the probe
    // before it starts the program.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
    const QDBusConnection session =
        QDBusConnection::connectToBus(QString::fromLatin1(address.trimmed()), QStringLiteral("purgix-test-session"));
    // Asking for the accessibility bus starts it; a program started after
    // this finds it and joins it.
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), session);
    const QDBusReply<QString> accessibilityAddress = launcher.call(QStringLiteral("GetAddress"));
    if (!accessibilityAddress.isValid())
        return;
    // The connection names are fixed, and Qt hands back the existing connection for a name in use:
    // keep to one probe at a time.
    m_bus = QDBusConnection::connectToBus(accessibilityAddress.value(), QStringLiteral("purgix-test-a11y"));
    m_ready = m_bus.isConnected();
}

AccessibilityProbe::~AccessibilityProbe()
{
    // These names must match those given in the constructor. Both connections are closed before
    // the daemon behind them is stopped.
    QDBusConnection::disconnectFromBus(QStringLiteral("purgix-test-a11y"));
    QDBusConnection::disconnectFromBus(QStringLiteral("purgix-test-session"));
    m_sessionBus.terminate();
    m_sessionBus.waitForFinished(5000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
}

// Searches the application's tree breadth first and keeps the match in m_service and m_path, which
// name(), childCount(), extents() and readValue() then use. A failed search leaves the earlier
// match in place.
bool AccessibilityProbe::find(const QString &application, const QString &roleName, const QString &namePrefix)
{
    // An object that does not answer, perhaps because it has just vanished, counts as having no
    // children, so the search goes on without it.
    const auto children = [this](const Reference &of) {
        QDBusInterface object(of.service, of.path.path(), AccessibleInterface, m_bus);
        const QDBusReply<QList<Reference>> reply = object.call(QStringLiteral("GetChildren"));
        return reply.isValid() ? reply.value() : QList<Reference>();
    };
    QList<Reference> queue;
    // The children of the registry's root are the running applications. If several bear the name,
    // all are queued.
    for (const Reference &app : children({QStringLiteral("org.a11y.atspi.Registry"),
                                          QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))})) {
        QDBusInterface object(app.service, app.path.path(), AccessibleInterface, m_bus);
        if (object.property("Name").toString() == application)
            queue << app;
    }
    while (!queue.isEmpty()) {
        // Taking from the front and appending children at the back makes an object nearer the root
        // win over a deeper one.
        const Reference next = queue.takeFirst();
        QDBusInterface object(next.service, next.path.path(), AccessibleInterface, m_bus);
        const QDBusReply<QString> role = object.call(QStringLiteral("GetRoleName"));
        // The state comes as an array of 32-bit words; an empty or failed answer counts as not
        // showing.
        const QDBusReply<QList<quint32>> state = object.call(QStringLiteral("GetState"));
        const bool showing = state.isValid() && !state.value().isEmpty()
                             && (state.value().first() & (1u << StateShowing)) != 0;
        // The name is asked for last, so objects of another role or out of sight cost no further
        // call.
        if (role.isValid() && role.value() == roleName && showing
            && object.property("Name").toString().startsWith(namePrefix)) {
            m_service = next.service;
            m_path = next.path.path();
            return true;
        }
        // Children are queued whatever their parent's role or state, so a match below a hidden
        // object is still found.
        queue << children(next);
    }
    return false;
}

QString AccessibilityProbe::name()
{
    return QDBusInterface(m_service, m_path, AccessibleInterface, m_bus).property("Name").toString();
}

int AccessibilityProbe::childCount()
{
    // A failed read gives an invalid QVariant, which toInt() would turn into 0; the -1 keeps it
    // apart from an object without children.
    const QVariant count = QDBusInterface(m_service, m_path, AccessibleInterface, m_bus).property("ChildCount");
    return count.isValid() ? count.toInt() : -1;
}

QRect AccessibilityProbe::extents()
{
    QDBusInterface component(m_service, m_path, QStringLiteral("org.a11y.atspi.Component"), m_bus);
    const QDBusMessage answer = component.call(QStringLiteral("GetExtents"), quint32(0)); // on the screen
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    // The box is a structure of four integers with no registered type of its own, so it arrives as
    // a raw argument and is taken apart by hand.
    const QDBusArgument box = answer.arguments().first().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return QRect(x, y, width, height);
}

// Called through Qt's event loop, so a test must let events run, as QTest::qWait does, before it
// looks for what was sent.
void AccessibilityEventSink::receive(const QDBusMessage &message)
{
    AccessibilityEvent event;
    const QString interface = message.interface();
    // The last part of the interface name: org.a11y.atspi.Event.Object gives "object".
    event.category = interface.mid(interface.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    // The member in its AT-SPI spelling: TextChanged becomes text-changed.
    for (const QChar c : message.member()) {
        // A hyphen goes before each capital but the first: StateChanged becomes state-changed, and
        // the detail "focused" below makes it state-changed:focused.
        if (c.isUpper() && !event.kind.isEmpty())
            event.kind += QLatin1Char('-');
        event.kind += c.toLower();
    }
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() >= 4) {
        if (const QString detail = arguments[0].toString(); !detail.isEmpty())
            event.kind += QLatin1Char(':') + detail;
        event.detail1 = arguments[1].toInt();
        event.data = arguments[3].value<QDBusVariant>().variant();
    }
    event.path = message.path();
    event.receivedMs = QDateTime::currentMSecsSinceEpoch();
    // What shows, or gets the keyboard, is read at once, as a screen reader
    // does before it speaks.
    if (bus && (event.kind == QLatin1String("state-changed:showing") || event.kind == QLatin1String("state-changed:focused"))
        && event.detail1 == 1) {
        // These reads block, and the event is appended after them, so a recorded event already has
        // its role and name where they could be read.
        QDBusInterface object(message.service(), message.path(), AccessibleInterface, *bus);
        event.name = object.property("Name").toString();
        const QDBusReply<QString> role = object.call(QStringLiteral("GetRoleName"));
        event.role = role.isValid() ? role.value() : QString();
    }
    events << event;
}

bool AccessibilityProbe::listen(const QStringList &categories)
{
    QDBusInterface registry(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"), m_bus);
    for (const QString &category : categories) {
        if (registry.call(QStringLiteral("RegisterEvent"), category).type() == QDBusMessage::ErrorMessage)
            return false;
    }
    // The sink and the bus are members of the same probe, which cannot be copied, so the pointer
    // stays valid.
    m_sink.bus = &m_bus;
    for (const char *member : {"TextChanged", "PropertyChange", "StateChanged", "ChildrenChanged"}) {
        // The empty service and path match every sender and object. The slot is given as text, so
        // a change to its signature must be repeated here.
        m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QLatin1String(member),
                      &m_sink, SLOT(receive(QDBusMessage)));
    }
    for (const char *member : {"Activate", "Deactivate", "Create"}) {
        m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Window"), QLatin1String(member),
                      &m_sink, SLOT(receive(QDBusMessage)));
    }
    return true;
}

QString AccessibilityProbe::lastFocused() const
{
    // Goes from the newest event back. Events with detail1 of 0 tell of a lost focus and are
    // passed over.
    for (auto event = m_sink.events.crbegin(); event != m_sink.events.crend(); ++event) {
        if (event->kind == QLatin1String("state-changed:focused") && event->detail1 == 1)
            return event->role + QStringLiteral(": ") + event->name;
    }
    return {};
}

int AccessibilityProbe::readValue(double &value, int timeoutMs)
{
    // Built by hand as a property read because call() then takes the caller's timeout. A timeout
    // comes back as an error message, gives -1 and leaves `value` as it was.
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, m_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.atspi.Value") << QStringLiteral("CurrentValue");
    QElapsedTimer clock;
    clock.start();
    const QDBusMessage answer = m_bus.call(get, QDBus::Block, timeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return -1;
    // Properties.Get wraps its result in a variant, which has to be opened before the number can
    // be read.
    value = answer.arguments().first().value<QDBusVariant>().variant().toDouble();
    return int(clock.elapsed());
}
