#pragma once
// Filling the preference pages' lists and labels from the program's texts.

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace vgp {

// Texts of consecutive string ids, first to last.
QStringList StringRange(int first, int last);
// Items first..last of a string list.
QStringList ListItems(int list, int first, int last);
// Fills the combo with the texts when it has no items yet; false when it had.
bool FillWhenEmpty(QWidget* combo, const QStringList& items);
void SetLabelText(QWidget* label, const QString& text);

}  // namespace vgp
