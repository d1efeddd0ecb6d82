// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QRect>
#include <QString>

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
    // Where the found object lies on the screen; empty when unknown.
    QRect extents();

    // Reads the found object's current value; returns the milliseconds the
    // answer took, or -1 when none came within `timeoutMs`.
    int readValue(double &value, int timeoutMs = 1000);

private:
    QProcess m_sessionBus;
    QByteArray m_previousAddress;
    QDBusConnection m_bus{QString()};
    QString m_service;
    QString m_path;
    bool m_ready = false;
};
