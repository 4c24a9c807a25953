#pragma once
// Steps for tests that drive modal dialogs by the object names of their widgets (the control
// numbers): wait for the next modal dialog, then click, type and pick in it.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace modal_steps {

// Runs `drive` on the next modal dialog other than `under` once it shows; rejects it should
// the driver leave it open, so that a failing check cannot hang the test.
inline void whenShown(std::function<void(QDialog&)> drive, QWidget* under = nullptr) {
    QTimer::singleShot(10, [drive, under] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == under) {
            whenShown(drive, under);
            return;
        }
        drive(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no widget named %s", name);
    return c;
}

inline void click(QWidget& w, const char* name) {
    child<QAbstractButton>(w, name)->click();
}

inline void type(QWidget& w, const char* name, const QString& text) {
    QLineEdit* edit = child<QLineEdit>(w, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Selects a row of a list with columns (a list with tab stops).
inline void pick(QWidget& w, const char* list, int row) {
    auto* table = child<QTreeWidget>(w, list);
    table->setCurrentItem(table->topLevelItem(row));
    table->topLevelItem(row)->setSelected(true);
}

// A double click with the mouse on a row, as a user does it: press, release, double click,
// release, each reaching the list by its event loop.
inline void doubleClickRow(QWidget& w, const char* list, int row) {
    auto* table = child<QTreeWidget>(w, list);
    QWidget* viewport = table->viewport();
    const QPoint at = table->visualItemRect(table->topLevelItem(row)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// A row's fields, tab-separated, without the empty ones at its end.
inline QString lineText(const QTreeWidget* list, int row) {
    QStringList fields;
    for (int c = 0; c < list->columnCount(); ++c)
        fields << list->topLevelItem(row)->text(c);
    while (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
    return fields.join(QLatin1Char('\t'));
}

inline QString pngPath(const char* name) {
    return QStringLiteral(DOMORA_BINARY_DIR "/") + QLatin1String(name);
}

} // namespace modal_steps
