// SPDX-License-Identifier: GPL-3.0-or-later
// A deliberate data race in a slot of our own, for the ThreadSanitizer
// build: a plain counter bumped by a queued slot on a worker thread and,
// unguarded, by the main thread. scripts/test runs it with the suppressions
// in force and requires the race to be reported, so that no suppression
// can ever again hide a race in our slots. Not a test of its own: it fails
// on purpose.
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

class Counter : public QObject {
    Q_OBJECT
public:
    int count = 0;

public Q_SLOTS:
    void bump() { ++count; }
};

class Sender : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ping();
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QThread thread;
    Counter counter;
    counter.moveToThread(&thread);
    Sender sender;
    QObject::connect(&sender, &Sender::ping, &counter, &Counter::bump, Qt::QueuedConnection);
    thread.start();
    for (int i = 0; i < 10000; ++i) {
        Q_EMIT sender.ping();
        ++counter.count; // the race
    }
    thread.quit();
    thread.wait();
    std::printf("counted %d\n", counter.count);
    return 0;
}

#include "race_canary.moc"
