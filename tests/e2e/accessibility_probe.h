// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QVariant>
#include <QRect>
#include <QString>

// An event a screen reader was sent, as AT-SPI names it: "object:text-
// changed:insert" has the category "object", the kind "text-changed:insert".
struct AccessibilityEvent {
    QString category; // "object", "window", "focus"
    QString kind;     // "text-changed:insert", "activate", "state-changed:busy" …
    int detail1 = 0;
    QVariant data; // the text inserted, the name of the property …
    QString path;  // the object it is about
    // For an object that shows or gets the keyboard: its role and name as
    // the event came.
    QString role;
    QString name;
    qint64 receivedMs = 0; // since the epoch
};

// Receives the events of the accessibility bus for a probe.
class AccessibilityEventSink : public QObject {
    Q_OBJECT
public:
    QList<AccessibilityEvent> events;
    QDBusConnection *bus = nullptr;
public Q_SLOTS:
    void receive(const QDBusMessage &message);
};

// A screen reader's view of the program: a session bus of the test's own
// (made the session bus of this process's children), the accessibility bus
// it hands out, and reads of an object's value over it, as AT-SPI clients
// make them.
class AccessibilityProbe {
public:
    AccessibilityProbe();
    ~AccessibilityProbe();
    AccessibilityProbe(const AccessibilityProbe &) = delete;
    AccessibilityProbe &operator=(const AccessibilityProbe &) = delete;

    // Whether both buses answer.
    bool isReady() const { return m_ready; }

    // Finds, in the application named `application`, the first object whose
    // role is `roleName` ("progress bar") and that is showing; false when
    // there is none yet.
    bool find(const QString &application, const QString &roleName, const QString &namePrefix = {});

    // The found object's name, as a screen reader reads it.
    QString name();
    // How many children the found object says it has; -1 when unknown.
    int childCount();
    // Where the found object lies on the screen; empty when unknown.
    QRect extents();

    // Reads the found object's current value; returns the milliseconds the
    // answer took, or -1 when none came within `timeoutMs`.
    int readValue(double &value, int timeoutMs = 1000);

    // Asks every program on the bus to send the events of these categories
    // ("object:", "window:") from now on, as a screen reader does, and
    // records them.
    bool listen(const QStringList &categories);
    const QList<AccessibilityEvent> &events() const { return m_sink.events; }
    // The object that got the keyboard last, as "role: name"; empty when
    // none has since listen().
    QString lastFocused() const;
    void clearEvents() { m_sink.events.clear(); }
    // The found object's path, to tell its events from others'.
    QString path() const { return m_path; }

private:
    AccessibilityEventSink m_sink;
    QProcess m_sessionBus;
    QByteArray m_previousAddress;
    QDBusConnection m_bus{QString()};
    QString m_service;
    QString m_path;
    bool m_ready = false;
};
