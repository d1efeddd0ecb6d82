#pragma once

#include <QByteArray>
#include <QListWidget>
#include <QSet>

namespace purgix {

// ListView1: the files chosen for wiping, one line each, in the order they
// were added. Each entry's key is its full path as bytes, compared exactly;
// a key is on the list at most once.
class DeleteList : public QListWidget {
    Q_OBJECT
public:
    explicit DeleteList(QWidget *parent = nullptr);

    // Appends an entry; false, adding nothing, when `key` is already there.
    bool add(const QString &text, const QByteArray &key);
    void removeKey(const QByteArray &key);
    void clearList();

    // Entry `position`, from 1.
    QString entryText(int position) const { return item(position - 1)->text(); }
    QByteArray entryKey(int position) const;
    static QByteArray keyOf(const QListWidgetItem *entry);

Q_SIGNALS:
    // An entry was clicked, or Enter or Delete pressed on it.
    void entryChosen(QListWidgetItem *entry);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSet<QByteArray> m_keys;
};

} // namespace purgix
