#pragma once

#include <QWidget>

namespace purgix {

class MessageBoxes;

// The main window.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(MessageBoxes &boxes, QWidget *parent = nullptr);

private:
    MessageBoxes &m_boxes;
};

} // namespace purgix
