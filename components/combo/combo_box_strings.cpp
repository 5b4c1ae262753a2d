/*
 * Presents a QComboBox's items as an indexed string list in which each item also carries an
 * integer object. Reads and writes check the index and raise EListError when it is out of range,
 * and each mutating call runs OnChanging first. BeginUpdate and EndUpdate nest, with painting off
 * between the outermost pair.
 */
#include "components/combo/combo_box_strings.h"

#include <QComboBox>

namespace {

// Must be Qt::UserRole, the role insertItem stores its user data in, so Objects reads what
// InsertObject wrote.
constexpr int ObjectRole = Qt::UserRole;

} // namespace

EListError::EListError(int index)
    : EWkException(QStringLiteral("List index out of bounds (%1)").arg(index)) {}

void TWkComboBoxStrings::CheckIndex(int index) const {
    // Valid indexes run from 0 to Count() - 1.
    if (index < 0 || index >= Count())
        throw EListError(index);
}

void TWkComboBoxStrings::Changing() const {
    if (OnChanging)
        OnChanging();
}

int TWkComboBoxStrings::Count() const {
    return combo_.count();
}

QString TWkComboBoxStrings::Get(int index) const {
    CheckIndex(index);
    return combo_.itemText(index);
}

void TWkComboBoxStrings::Delete(int index) {
    // OnChanging runs before the index check, so it fires even when the call then throws.
    Changing();
    CheckIndex(index);
    combo_.removeItem(index);
}

void TWkComboBoxStrings::BeginUpdate() {
    // Only the first of nested calls turns painting off.
    if (updateDepth_++ == 0)
        combo_.setUpdatesEnabled(false);
}

void TWkComboBoxStrings::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored; only the last of nested calls turns painting
    // back on and repaints.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    combo_.setUpdatesEnabled(true);
    combo_.update();
}

int TWkComboBoxStrings::Add(const QString& text) {
    return AddObject(text, NoObject);
}

int TWkComboBoxStrings::AddObject(const QString& text, qintptr object) {
    Changing();
    const int index = Count();
    InsertObject(index, text, object);
    return index;
}

void TWkComboBoxStrings::Insert(int index, const QString& text) {
    InsertObject(index, text, NoObject);
}

void TWkComboBoxStrings::InsertObject(int index, const QString& text, qintptr object) {
    Changing();
    // -1 appends, as the platform's list takes it.
    if (index == -1)
        index = Count();
    // Count() itself is allowed and appends; anything beyond throws.
    if (index < 0 || index > Count())
        throw EListError(index);
    combo_.insertItem(index, text, QVariant::fromValue(object));
}

void TWkComboBoxStrings::Put(int index, const QString& text) {
    Changing();
    CheckIndex(index);
    combo_.setItemText(index, text);
}

qintptr TWkComboBoxStrings::Objects(int index) const {
    CheckIndex(index);
    return combo_.itemData(index, ObjectRole).value<qintptr>();
}

void TWkComboBoxStrings::PutObject(int index, qintptr object) {
    Changing();
    CheckIndex(index);
    combo_.setItemData(index, QVariant::fromValue(object), ObjectRole);
}

void TWkComboBoxStrings::Clear() {
    Changing();
    // Clearing an editable box also wipes its edit text, so the text is saved and put back.
    const QString editText = combo_.isEditable() ? combo_.currentText() : QString();
    combo_.clear();
    if (combo_.isEditable())
        combo_.setEditText(editText);
}

int TWkComboBoxStrings::IndexOf(const QString& text) const {
    // Exact match without regard to case; -1 when absent.
    return combo_.findText(text, Qt::MatchFixedString);
}
