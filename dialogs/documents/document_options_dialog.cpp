// The document options dialog: pages and custom tools of the front document.

#include "dialogs/documents/document_options_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>

#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/document_options/document_options_command.h"
#include "VGPCore/interaction/document_options/page_operations.h"
#include "VGPCore/interaction/document_options/tool_list.h"
#include "dialogs/widgets/character_cut.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/bridge/custom_tools_host.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/long_operation.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Runs a dialog with two views over one list, the pages or the custom tools of the front document,
// with tools_ telling which is shown. Changes are made in the document first, and Fill then
// rebuilds the list and the name field from it. selection_ is the row the name field belongs to,
// so CommitName has to store a typed name before the selection or the view moves on. While Fill
// works, filling_ silences the list's row handler. In the pages view, selecting a row also turns
// the document to that page.
constexpr uint16_t kPageNameText = 36892;
constexpr uint16_t kToolNameText = 36893;
constexpr uint16_t kAddPageText = 36894;
constexpr uint16_t kCopyToolText = 36895;
constexpr uint16_t kDeletePageText = 36896;
constexpr uint16_t kDeleteToolText = 36897;
constexpr uint16_t kShowTabsText = 36902;
constexpr uint16_t kShowScriptText = 36903;
constexpr int kTextList = 3;
// Pixels between the broken-link notice and the window's bottom edge.
constexpr int kBrokenNoticeMargin = 12;
constexpr int kOtherDocumentsItem = 23;
constexpr int kAllPagesItem = 24;
constexpr int kBlankPageMenuItem = 25;
constexpr int kCopyMenuItem = 26;
constexpr int kThisDocumentItem = 27;
constexpr int kCopyProgressItem = 0;
constexpr int kEditNameLimit = 256;
// Copy items in the add menu are numbered from here, so an item's data minus this value is its
// position in the sources list. Actions without data read as 0 and stay below it.
constexpr int kFirstCopyItem = 100;

QString Text(uint16_t id) { return QString::fromStdU16String(LoadString(id)); }
QString ListText(int item) { return QString::fromStdU16String(GetListString(kTextList, item)); }

CoreDocument* Document() { return FrontDocument(); }

QString PageTitleText(int index, const Sketch* page) {
  char16_t title[kPageTitleUnits];
  GetPageListTitle(title, index, page);
  return QString::fromUtf16(title);
}

QString DocumentName(const CoreDocument* document) {
  return QString::fromStdU16String(ToolsHost().DocumentTitle(document));
}

// Menu texts show ampersands as they are.
QString Escaped(QString text) { return text.replace(QStringLiteral("&"), QStringLiteral("&&")); }

}  // namespace

// Builds a title for a page copied from another document: the file name without a short ending,
// plus the one-based page number when the source has several pages. Page index 1 of 3 in
// "Circles.abc" gives "Circles:2"; a single-page source gives "Circles". If the numbered form is
// too long, the number is dropped and the name alone is cut to the limit.
QString CopiedPageTitle(const QString& sourceName, int pageIndex, int sourcePages) {
  QString name = sourceName;
  const qsizetype dot = name.lastIndexOf(u'.');
  // Only a dot among the last four characters starts an ending. "a.html" stays whole, since its
  // dot at 1 lies before 6 - 4 = 2.
  if (dot >= 0 && dot >= name.size() - 4) name.truncate(dot);
  if (sourcePages > 1) {
    const QString numbered = name + QStringLiteral(":%1").arg(pageIndex + 1);
    if (numbered.size() <= static_cast<qsizetype>(kPageTitleLimit)) return numbered;
  }
  return CutAtCharacter(name, static_cast<int>(kPageTitleLimit));
}

// --- the list ---------------------------------------------------------------------------

CDocOptListBox::CDocOptListBox(CDocOptions* owner, QWidget* parent) : DragListBox(parent), owner_(owner) {}

// Moves no row itself: the owner reorders the document and rebuilds the list from it.
void CDocOptListBox::MoveItem(int from, int to) { owner_->MoveEntry(from, to); }

void CDocOptListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  DragListBox::mouseDoubleClickEvent(event);
  // In the pages view a double click on a row counts as OK; empty space and the tools view are
  // left out.
  if (!owner_->ToolsView() && itemAt(event->position().toPoint())) owner_->OnOK();
}

// --- the dialog ---------------------------------------------------------------------------

CDocOptions::CDocOptions(void* record, bool picking, QWidget* parent)
    : CVGPDialog(nullptr, kTemplate, record, picking, parent) {
  if (const auto* options = static_cast<const DocumentOptionsRecord*>(record)) tools_ = options->initialView != 0;
}

QLineEdit* CDocOptions::NameEdit() const { return qobject_cast<QLineEdit*>(control(kNameEdit)); }

bool CDocOptions::OnInitDialog() {
  list_ = new CDocOptListBox(this, this);
  ReplaceControl(kList, list_);
  if (!CVGPDialog::OnInitDialog()) return false;
  if (auto* radio = qobject_cast<QAbstractButton*>(control(tools_ ? kToolsRadio : kPagesRadio)))
    radio->setChecked(true);
  const int current = CurrentPageIndex(Document());
  // A negative index means no current page was found; the first row is used then.
  const int initial = current < 0 ? 0 : current;
  if (tools_) otherSelection_ = initial;
  if (auto* button = qobject_cast<CMenuButton*>(control(kAddButton)))
    connect(button, &CMenuButton::MenuRequested, this, [this](int) { ShowAddMenu(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Fill sets the selection and the name itself, so changes during a refill are ignored. A
    // negative row means the list has no current row.
    if (filling_ || row < 0) return;
    // selection_ still holds the row being left, so the typed name goes there. Assigning the new
    // row first would put the old name on the wrong entry.
    CommitName();
    selection_ = row;
    if (!tools_) GoToPage(Document(), row);
    if (QLineEdit* edit = NameEdit()) {
      const QSignalBlocker quiet(edit);
      edit->setText(list_->item(row) ? list_->item(row)->text() : QString());
    }
    UpdateControls();
  });
  if (QLineEdit* edit = NameEdit()) {
    edit->installEventFilter(this);
    // Tools are renamed with every keystroke, while a page title waits for CommitName. textEdited
    // reports the user's typing only, so the setText calls in this class do not rename anything.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (!tools_ || selection_ < 0) return;
      const std::u16string name = text.left(kEditNameLimit).toStdU16String();
      RenameToolListEntry(selection_, name, nullptr);
    });
  }
  SetViewTexts();
  Fill(tools_ ? 0 : initial);
  return true;
}

void CDocOptions::SetViewTexts() {
  if (auto* label = qobject_cast<QLabel*>(control(kNameLabel)))
    label->setText(Text(tools_ ? kToolNameText : kPageNameText));
  if (auto* add = qobject_cast<QAbstractButton*>(control(kAddButton)))
    add->setText(Text(tools_ ? kCopyToolText : kAddPageText));
  if (auto* del = qobject_cast<QAbstractButton*>(control(kDeleteButton)))
    del->setText(Text(tools_ ? kDeleteToolText : kDeletePageText));
  if (auto* show = qobject_cast<QAbstractButton*>(control(kShowCheck)))
    show->setText(Text(tools_ ? kShowScriptText : kShowTabsText));
}

// Rebuilds the list and selects a row; a negative wanted keeps the present one. The row is then
// limited to the last entry: after deleting row 4 of 5, Fill(-1) starts from 4 and ends at min(4,
// 3) = 3. With nothing to list the row becomes -1, which empties the name field and leaves it
// disabled.
void CDocOptions::Fill(int wanted) {
  CoreDocument* document = Document();
  const int count = !document ? 0 : tools_ ? GetToolListCount() : document->pageCount;
  int row = wanted < 0 ? std::max(selection_, 0) : wanted;
  row = std::min(row, count - 1);
  // clear() and setCurrentRow() emit currentRowChanged. Unsilenced, the handler would commit the
  // name field's old text against a list that is only partly rebuilt.
  filling_ = true;
  list_->clear();
  for (int i = 0; i < count; ++i) {
    if (tools_) {
      char16_t name[kToolListNameLimit + 1];
      GetToolListName(i, name, kToolListNameLimit + 1);
      list_->addItem(QString::fromUtf16(name));
    } else {
      list_->addItem(PageTitleText(i, GetPage(document, i)));
    }
  }
  if (row >= 0) list_->setCurrentRow(row);
  filling_ = false;
  selection_ = row;
  if (QLineEdit* edit = NameEdit()) {
    const QSignalBlocker quiet(edit);
    edit->setText(row >= 0 ? list_->item(row)->text() : QString());
  }
  // The silenced row handler did not turn the page, so it is done here.
  if (!tools_ && row >= 0) GoToPage(document, row);
  UpdateControls();
}

void CDocOptions::UpdateControls() {
  CoreDocument* document = Document();
  const int pages = document ? document->pageCount : 0;
  const int tools = GetToolListCount();
  if (QWidget* add = control(kAddButton)) {
    bool enabled = !tools_;
    if (tools_) {
      // The menu is built only to learn whether there is any tool to copy, and is then discarded.
      // ShowAddMenu builds its own when the button is pressed.
      CustomToolsMenu menu;
      menu.mode = kMenuCopyFromOthers;
      enabled = BuildCustomToolsMenu(menu) && !menu.entries.empty();
    }
    add->setEnabled(enabled);
  }
  const bool showList = !tools_ || tools > 0;
  for (int id : {kList, kNameEdit, kNameLabel}) {
    if (QWidget* w = control(id)) w->setVisible(showList);
  }
  if (QWidget* notice = control(kNoToolsNotice)) notice->setVisible(!showList);
  // The tools list may be emptied, but a document keeps its last page, so deleting a page needs at
  // least two.
  if (QWidget* del = control(kDeleteButton)) del->setEnabled(tools_ ? tools > 0 : (selection_ >= 0 && pages >= 2));
  if (auto* show = qobject_cast<QAbstractButton*>(control(kShowCheck))) {
    // Showing the current state must not send signals as if the user had changed the box.
    const QSignalBlocker quiet(show);
    if (tools_) {
      show->setEnabled(true);
      show->setChecked(IsScriptViewShown());
    } else {
      show->setEnabled(pages >= 2);
      show->setChecked(document && DocumentServicesInUse().PageTabsShown(document));
    }
  }
  if (QLineEdit* edit = NameEdit()) edit->setEnabled(selection_ >= 0);
  // The broken-link notice shows for the current page only, in the pages view.
  int broken = 0;
  if (!tools_ && document) broken = CountBrokenLinks(document->currentPage, false, document);
  QWidget* group = control(kBrokenGroup);
  for (int id : {kBrokenGroup, kBrokenText, kSelectBrokenButton}) {
    if (QWidget* w = control(id)) w->setVisible(broken > 0);
  }
  if (QWidget* select = control(kSelectBrokenButton)) select->setEnabled(broken > 0);
  // The notice is the template's last row: the window ends a margin below it,
  // or at its top while it is hidden, so no empty band stands in its place.
  if (group) setFixedHeight(broken > 0 ? group->geometry().bottom() + 1 + kBrokenNoticeMargin : group->y());
}

// Switches between the views. The name is committed first, while tools_ and selection_ still
// describe the old view's row; after the switch the same text would land on an entry of the other
// kind.
void CDocOptions::SetView(bool tools) {
  if (tools == tools_) return;
  CommitName();
  const int remembered = otherSelection_;
  otherSelection_ = std::max(selection_, 0);
  tools_ = tools;
  // No row is selected until Fill chooses one, so a CommitName in between does nothing.
  selection_ = -1;
  SetViewTexts();
  if (tools_) {
    // The tools view returns to the row it was left on, whereas the pages view follows the
    // document's current page.
    Fill(remembered);
  } else {
    const int current = CurrentPageIndex(Document());
    // The current page counts only if the current sketch belongs to the front document; otherwise
    // the first page is taken.
    Fill(CurrentSketch() && CurrentSketch()->document == Document() && current >= 0 ? current : 0);
  }
  update();
}

void CDocOptions::MoveEntry(int from, int to) {
  if (tools_)
    MoveToolListEntry(from, to);
  else
    MovePage(from, to);
  // Keeps the moved entry selected at its new place and, for pages, turns the document to it.
  Fill(to);
  list_->viewport()->update();
}

void CDocOptions::DeleteSelected() {
  if (selection_ < 0) return;
  if (tools_)
    DeleteToolListEntry(selection_);
  else if (Document() && Document()->pageCount >= 2)
    DeletePage(selection_);
  // The row number is kept, so the next entry moves under the selection: after deleting row 1 of
  // 5, the former row 2 is selected.
  Fill(-1);
}

// Stores the name field's text in the selected entry, then reads the name back so that the row
// shows what was really stored. Only the row is refreshed; the field keeps the typed text. Without
// a selected row or a name field it does nothing, so callers need not check.
void CDocOptions::CommitName() {
  if (committing_ || selection_ < 0 || !NameEdit() || !list_->item(selection_)) return;
  // Turns a nested call into a no-op, such as one from the focus filter if renaming takes the
  // focus away from the name field.
  committing_ = true;
  const std::u16string text = NameEdit()->text().left(static_cast<int>(kPageTitleLimit)).toStdU16String();
  QString back;
  if (tools_) {
    RenameToolListEntry(selection_, text, nullptr);
    char16_t name[kToolListNameLimit + 1];
    GetToolListName(selection_, name, kToolListNameLimit + 1);
    back = QString::fromUtf16(name);
  } else {
    SetPageTitle(Document(), selection_, text);
    back = PageTitleText(selection_, GetPage(Document(), selection_));
  }
  if (list_->item(selection_)->text() != back) list_->item(selection_)->setText(back);
  committing_ = false;
}

void CDocOptions::AddBlankPage() {
  CoreDocument* document = Document();
  if (!document) return;
  Sketch* page = nullptr;
  void* view = document->currentPage ? document->currentPage->view : nullptr;
  // A result of 0 means the page was added, and only then are the tabs rebuilt. The list is
  // refilled either way.
  if (AddNewPage(document, kAddPage, view, true, &page) == 0) RebuildPageTabs(document);
  Fill(document->pageCount - 1);
}

// Copies one page, or all pages of the source when the index is negative, to the front document.
// Source and target may be the same document.
void CDocOptions::CopyPages(CoreDocument* source, int index) {
  CoreDocument* document = Document();
  if (!document || !source) return;
  LongOperation operation;
  LongOperation_Begin(kCopyProgressItem, 0, false, operation);
  const int first = index < 0 ? 0 : index;
  // Fixed before the loop, because copying within one document raises the very pageCount it is
  // read from.
  const int last = index < 0 ? source->pageCount - 1 : index;
  // Left empty for copies within the document, which therefore get no title made from a file name.
  const QString sourceName = source == document ? QString() : DocumentName(source);
  for (int i = first; i <= last; ++i) {
    Sketch* page = GetPage(source, i);
    StreamHandle handle = 0;
    // A result of 20 or more counts as failure. The page is skipped and the others still follow,
    // so the loop runs on to the call that ends the long operation.
    if (!page || DuplicatePage(page, document, &handle) >= 20) continue;
    // The duplicate is expected as the last page of the target.
    Sketch* copy = GetPage(document, document->pageCount - 1);
    // Only untitled pages from another document are named after their source; a page with a title
    // of its own is not renamed.
    if (source != document && copy && (!page->title || page->title[0] == 0) && !sourceName.isEmpty()) {
      const std::u16string title = CopiedPageTitle(sourceName, i, source->pageCount).toStdU16String();
      Sketch_SetTitle(title.c_str(), copy);
    }
  }
  LongOperation_End(operation);
  RebuildPageTabs(document);
  Fill(document->pageCount - 1);
}

// Builds the pages view's add menu: a blank page, the pages of this document, then those of other
// open documents. It only describes the choices; ShowAddMenu runs the menu and acts on the item
// picked.
QMenu* CDocOptions::BuildAddMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  CoreDocument* document = Document();
  QAction* caption = menu->addAction(Text(kAddPageText));
  caption->setEnabled(false);
  menu->addSeparator();
  menu->addAction(ListText(kBlankPageMenuItem))->setData(kBlankPageItem);
  QMenu* copy = menu->addMenu(ListText(kCopyMenuItem));
  copy->addAction(ListText(kThisDocumentItem))->setEnabled(false);
  // Each copy item carries (document, index) through its data: the position in
  // `sources_` of the menu.
  auto* sources = new std::vector<std::pair<CoreDocument*, int>>;
  // The list has to outlive this function, so it is tied to the menu and deleted with it. Whoever
  // runs the menu must copy an entry out before deleting the menu.
  QObject::connect(menu, &QObject::destroyed, menu, [sources] { delete sources; });
  const auto add = [&](QMenu* into, const QString& text, CoreDocument* source, int index) {
    // The number is taken before the entry is appended, so it matches the entry's position: the
    // first item gets 100, the second 101. Swapping the two lines would shift every lookup by one.
    into->addAction(Escaped(text))->setData(kFirstCopyItem + static_cast<int>(sources->size()));
    sources->emplace_back(source, index);
  };
  for (int i = 0; document && i < document->pageCount; ++i)
    add(copy, PageTitleText(i, GetPage(document, i)), document, i);
  bool headed = false;
  Host().ForEachOpenDocument(
      [&](CoreDocument* other, Sketch*, intptr_t) {
        if (!other || other == document || other->pageCount == 0) return;
        // The separator and heading appear once, and only when another document has pages to
        // offer.
        if (!headed) {
          copy->addSeparator();
          copy->addAction(ListText(kOtherDocumentsItem))->setEnabled(false);
          headed = true;
        }
        const QString name = DocumentName(other);
        // A document with a single page is offered directly under its own name, without a submenu.
        if (other->pageCount == 1) {
          add(copy, name, other, 0);
          return;
        }
        QMenu* pages = copy->addMenu(Escaped(name));
        for (int i = 0; i < other->pageCount; ++i) add(pages, PageTitleText(i, GetPage(other, i)), other, i);
        pages->addSeparator();
        // The index -1 makes CopyPages take the whole document.
        add(pages, ListText(kAllPagesItem), other, -1);
      },
      0);
  menu->setProperty("copySources", QVariant::fromValue(static_cast<void*>(sources)));
  return menu;
}

void CDocOptions::ShowAddMenu() {
  // Fill overwrites the name field later on, so a name still being typed is stored first.
  CommitName();
  QWidget* button = control(kAddButton);
  const QPoint at = button ? button->mapToGlobal(QPoint(0, 0)) : QCursor::pos();
  if (tools_) {
    CustomToolsMenu tools;
    tools.mode = kMenuCopyFromOthers;
    if (!BuildCustomToolsMenu(tools)) return;
    const int32_t chosen = ToolsHost().TrackPopupMenu(tools.items);
    CoreDocument* document = Document();
    // Counted before the command runs, because a growing table is the sign that a tool really
    // arrived. A missing table counts as 0.
    const int before = document && document->toolTable ? document->toolTable->count : 0;
    if (chosen != 0 && ExecuteCustomToolsMenuItem(tools, chosen) && document && document->toolTable &&
        document->toolTable->count > before)
      AddToolListEntry(document->toolTable);
    Fill(GetToolListCount() - 1);
    return;
  }
  QMenu* menu = BuildAddMenu(this);
  QAction* chosen = menu->exec(at);
  // A dismissed menu gives 0, which matches no copy item.
  const int data = chosen ? chosen->data().toInt() : 0;
  auto* sources =
      static_cast<std::vector<std::pair<CoreDocument*, int>>*>(menu->property("copySources").value<void*>());
  // Copied out by value, since deleting the menu below also frees the list.
  std::pair<CoreDocument*, int> source{nullptr, 0};
  if (data >= kFirstCopyItem && sources && static_cast<size_t>(data - kFirstCopyItem) < sources->size())
    source = (*sources)[static_cast<size_t>(data - kFirstCopyItem)];
  delete menu;
  if (data == kBlankPageItem)
    AddBlankPage();
  else if (source.first)
    CopyPages(source.first, source.second);
}

void CDocOptions::SelectBrokenLinks() {
  CoreDocument* document = Document();
  if (!document) return;
  // The call is made here for its effect on the links, with true where UpdateControls passes
  // false, and the count is not used.
  CountBrokenLinks(document->currentPage, true, document);
  Host().FlushDirtyRegion(false);
  // Refreshes in place, keeping the selected row and bringing the broken-link notice up to date.
  Fill(-1);
}

// Buttons that return here are handled completely by this class. OK and unknown ids go on to the
// base class.
void CDocOptions::OnButtonClicked(int id) {
  switch (id) {
    case kPagesRadio:
    case kToolsRadio:
      SetView(id == kToolsRadio);
      return;
    case kDeleteButton:
      DeleteSelected();
      return;
    case kShowCheck: {
      auto* show = qobject_cast<QAbstractButton*>(control(kShowCheck));
      // The click has already toggled the box, so its state is the one the user wants.
      const bool on = show && show->isChecked();
      if (tools_) {
        SetScriptViewShown(on);
      } else if (CoreDocument* document = Document()) {
        DocumentServicesInUse().SetPageTabsShown(document, on);
        RebuildPageTabs(document);
      }
      return;
    }
    case kSelectBrokenButton:
      SelectBrokenLinks();
      return;
    case kAddButton:
      ShowAddMenu();
      return;
    case kIdOk:
      // Enter can press OK while the name field still has the focus, so the name is stored here
      // without waiting for FocusOut.
      CommitName();
      break;
    default:
      break;
  }
  CVGPDialog::OnButtonClicked(id);
}

bool CDocOptions::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the field commits the name; the event is still passed on, so the field handles its
  // focus change as usual.
  if (watched == NameEdit() && event->type() == QEvent::FocusOut) CommitName();
  return CVGPDialog::eventFilter(watched, event);
}

}  // namespace vgp
