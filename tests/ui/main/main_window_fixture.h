// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "faulty_file_services.h"
#include "main_window_helpers.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/accessibility.h"

#include <QGuiApplication>
#include <QObject>
#include <QTest>

#include <functional>
#include <memory>

// The set-up the main window's tests share: a temporary directory made the
// working directory, scripted boxes, file services a test may make fail,
// and the main window started there. A test class derives from it, fills
// m_dir in its init() and then calls openMainWindow(); its cleanup() calls
// closeMainWindow().
class MainWindowFixture : public QObject {
protected:
    void makeDirectory() { m_dir = std::make_unique<TestDir>(); }

    // `beforeShow` runs once the window is made, before it is shown.
    void openMainWindow(const std::function<void(purgix::MainWindow &)> &beforeShow = {})
    {
        m_workingDirectory = std::make_unique<WorkingDirectory>(m_dir->path());
        m_boxes = std::make_unique<ScriptedMessageBoxes>();
        m_files = std::make_unique<purgix::FaultyFileServices>();
        purgix::InstallAccessibility(); // as the program does, before any window
        m_form = std::make_unique<purgix::MainWindow>(*m_boxes, *m_files);
        if (beforeShow)
            beforeShow(*m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Takes it all down in order; the busy pointer must be back.
    void closeMainWindow()
    {
        m_form.reset();
        m_workingDirectory.reset();
        m_dir.reset();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    std::unique_ptr<TestDir> m_dir;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<purgix::FaultyFileServices> m_files;
    std::unique_ptr<purgix::MainWindow> m_form;
    std::unique_ptr<WorkingDirectory> m_workingDirectory;
};
