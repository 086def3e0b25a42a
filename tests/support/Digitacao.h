#pragma once
// Typing as the user does: into an entry, then on to the next control, so
// that the entry's exit handler runs.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Focuses the entry, replaces its text with `text` key by key and leaves it
// for `next`.
inline void digitaESai(QWidget *edit, const QString &text, QWidget *next)
{
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    next->setFocus();
    QApplication::processEvents();
}
