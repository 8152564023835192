// The document file dialogs and the rules of their names, filters and folders.

#include "app/document/file_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/result_codes.h"
#include "app/document/byte_named_file_rows.h"
#include "app/document/file_name_bytes.h"
#include "app/document/sketch_document.h"
#include "app/frame/resource_text.h"
#include "app/startup/startup_stages.h"

namespace vgp {

namespace {

constexpr uint16_t kDocumentStrings = 129;
constexpr int kFilterNameField = 3;
constexpr int kExtensionField = 4;
constexpr uint16_t kOpenDocumentsFilter = 1361;
constexpr uint16_t kAllFilesFilter = 1362;
constexpr uint16_t kWebPageFilter = 1364;
constexpr uint16_t kPictureFilter = 1388;
constexpr uint16_t kPngFilter = 1384;
constexpr uint16_t kSvgFilter = 1385;
constexpr uint16_t kPdfFilter = 1386;
constexpr uint16_t kOlderDocumentFilter = 1435;
constexpr uint16_t kOpenTitle = 61440;
constexpr uint16_t kSaveAsReplacingTitle = 61441;
constexpr uint16_t kSaveCopyTitle = 61444;
constexpr uint16_t kFileText = 61716;
constexpr uint16_t kFileOfExtensionText = 61717;
constexpr uint16_t kKilobytesText = 61718;
constexpr uint16_t kSizeHeaderText = 61719;

// The columns of the dialog's detailed list, as the file system model has them.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

QString g_webPageFolder;

QString DocumentStringField(int field) {
  const QStringList fields = ResourceQString(kDocumentStrings).split(u'\n');
  return field < fields.size() ? fields[field] : QString();
}

// The patterns that a resource's filter name carries in its last parentheses.
QString PatternsOf(const QString& name) {
  static const QRegularExpression last(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch match = last.match(name);
  return match.hasMatch() ? match.captured(1) : QStringLiteral("*.*");
}

FileFilter FilterOfString(uint16_t id) {
  const QString name = ResourceQString(id);
  return {name, PatternsOf(name)};
}

bool HasExtension(const QString& name) {
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  return name.indexOf(u'.', slash + 1) >= 0;
}

// The folder part of a path, with its separator, as the dialogs start in.
QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath() + u'/'; }

// A filter's name without its patterns: "PNG图像(*.png)" names the kind "PNG图像".
QString KindOfFilter(const QString& name) {
  const qsizetype open = name.lastIndexOf(u'(');
  return (open > 0 ? name.left(open) : name).trimmed();
}

// The kinds of files by their lower-case extension. Read once: the file
// system model asks for kinds from its own thread.
class FileKinds {
 public:
  FileKinds() : file_(ResourceQString(kFileText)), fileOfExtension_(ResourceQString(kFileOfExtensionText)) {
    std::vector<FileFilter> filters = SaveFileFilters();
    // The web-page filter names the pages this program writes, not every page.
    filters.erase(filters.begin() + (kSaveFilterWebPage - 1));
    for (const FileFilter& filter : OpenFileFilters()) filters.push_back(filter);
    for (const FileFilter& filter : filters) {
      for (const QString& extension : ConcreteExtensions(filter.patterns)) {
        const QString key = extension.mid(1).toLower();
        if (!kinds_.contains(key)) kinds_.insert(key, KindOfFilter(filter.name));
      }
    }
  }

  QString OfName(const QString& name) const {
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty()) return file_;
    const auto kind = kinds_.constFind(suffix.toLower());
    return kind != kinds_.constEnd() ? *kind : fileOfExtension_.arg(suffix.toUpper());
  }

 private:
  QHash<QString, QString> kinds_;
  QString file_;
  QString fileOfExtension_;
};

const FileKinds& Kinds() {
  static const FileKinds kinds;
  return kinds;
}

// The kinds column, through Qt's own mechanism, keeping its icons.
class FileKindProvider final : public QFileIconProvider {
 public:
  // The kinds are read here, on the program's thread, before the model asks.
  FileKindProvider() { Kinds(); }
  QString type(const QFileInfo& info) const override { return FileKindText(info); }
};

// The size and date columns: the file system model words them by the
// machine's locale, which no translation reaches, so the dialog's locale
// words them again. Qt's Chinese translation heads the size column with a
// word for a body's volume; it takes the word Chinese file managers use. The
// rows of names that are not UTF-8 are worded so already.
class ChineseDetails final : public ByteNamedFileRows {
 public:
  ChineseDetails(const QLocale& locale, QObject* parent) : ByteNamedFileRows(locale, parent), locale_(locale) {}

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid() || IsByteNamed(index)) {
      return ByteNamedFileRows::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn)
      return files->isDir(source) ? QString() : FileSizeText(files->size(source), locale_);
    if (index.column() == kDateColumn) return locale_.toString(files->lastModified(source), QLocale::ShortFormat);
    return ByteNamedFileRows::data(index, role);
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && section == kSizeColumn && role == Qt::DisplayRole) {
      return ResourceQString(kSizeHeaderText);
    }
    return ByteNamedFileRows::headerData(section, orientation, role);
  }

 private:
  QLocale locale_;
};

}  // namespace

QString FileSizeText(qint64 bytes, const QLocale& locale) {
  static const QString kilobytes = ResourceQString(kKilobytesText);
  const qint64 whole = bytes <= 0 ? 0 : (bytes - 1) / 1024 + 1;
  return kilobytes.arg(locale.toString(whole));
}

QString FileKindText(const QFileInfo& info) {
  static const QFileIconProvider qtKinds;
  return info.isFile() ? Kinds().OfName(info.fileName()) : qtKinds.type(info);
}

QString FileKindOfName(const QString& name) { return Kinds().OfName(name); }

QString DocumentExtension() {
  const QString extension = DocumentStringField(kExtensionField);
  return extension.isEmpty() ? QStringLiteral(".vgp") : extension;
}

std::vector<FileFilter> OpenFileFilters() {
  return {FilterOfString(kOpenDocumentsFilter), FilterOfString(kAllFilesFilter)};
}

std::vector<FileFilter> SaveFileFilters() {
  QString name = DocumentStringField(kFilterNameField);
  if (name.isEmpty()) name = QStringLiteral("*") + DocumentExtension();
  return {{name, QStringLiteral("*") + DocumentExtension()},
          FilterOfString(kOlderDocumentFilter),
          FilterOfString(kWebPageFilter),
          FilterOfString(kPictureFilter),
          FilterOfString(kPngFilter),
          FilterOfString(kSvgFilter),
          FilterOfString(kPdfFilter)};
}

QString QtNameFilter(const FileFilter& filter) {
  QString spaced = filter.patterns;
  spaced.replace(u';', u' ');
  const qsizetype open = filter.name.lastIndexOf(u'(');
  if (open >= 0 && filter.name.endsWith(u')')) return filter.name.left(open) + u'(' + spaced + u')';
  return filter.name + QStringLiteral(" (") + spaced + u')';
}

QStringList ConcreteExtensions(const QString& patterns) {
  QStringList out;
  for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    const QString extension = trimmed.startsWith(u'*') ? trimmed.mid(1) : trimmed;
    if (extension.isEmpty() || extension.contains(u'*') || extension.contains(u'?')) continue;
    out.append(extension);
  }
  return out;
}

namespace {
bool IsFileByBytes(const QString& path) {
  struct stat info;
  const QByteArray bytes = SystemBytesOf(path);
  return !bytes.isEmpty() && ::stat(bytes.constData(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

QString CompleteOpenedName(const QString& typed, const QString& patterns) {
  if (typed.isEmpty() || QFileInfo::exists(typed) || HasExtension(typed)) return typed;
  for (const QString& extension : ConcreteExtensions(patterns)) {
    // A name that is not UTF-8 is found by its bytes, as typed or as shown.
    const QString candidate = RecoverChosenPath(typed + extension);
    if (IsFileByBytes(candidate)) return candidate;
  }
  return typed;
}

QString CompleteSavedName(const QString& typed, const QString& patterns, const QString& defaultExtension) {
  if (typed.isEmpty() || HasExtension(typed)) return typed;
  const QStringList extensions = ConcreteExtensions(patterns);
  if (!extensions.isEmpty()) return typed + extensions.front();
  if (defaultExtension.isEmpty()) return typed;
  return typed + (defaultExtension.startsWith(u'.') ? defaultExtension : u'.' + defaultExtension);
}

bool SavedNameIsValid(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString name = slash < 0 ? path : path.mid(slash + 1);
  if (name.isEmpty() || name.contains(u'"') || name.contains(u'\n')) return false;
  const QByteArray bytes = SystemBytesOf(path);
  if (bytes.isEmpty() || bytes.size() >= PATH_MAX) return false;
  // The folder's own limit where it tells one (a mounted file system may
  // allow less than the usual 255 bytes).
  const QByteArray folder = slash <= 0 ? QByteArray("/") : SystemBytesOf(path.left(slash));
  long longest = folder.isEmpty() ? -1 : ::pathconf(folder.constData(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  for (const QByteArray& segment : bytes.split('/')) {
    if (segment.size() > longest) return false;
  }
  return true;
}

int FilterEntryForName(const QString& name, int chosen, const std::vector<FileFilter>& filters) {
  const QString lower = name.toLower();
  auto matches = [&lower](const FileFilter& filter) {
    for (const QString& pattern : filter.patterns.split(u';', Qt::SkipEmptyParts)) {
      const QString sought = pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
      if (!sought.isEmpty() && lower.contains(sought.toLower())) return true;
    }
    return false;
  };
  if (chosen >= 1 && chosen <= static_cast<int>(filters.size()) && matches(filters[chosen - 1])) return chosen;
  for (size_t i = 0; i < filters.size(); ++i) {
    if (matches(filters[i])) return static_cast<int>(i) + 1;
  }
  return chosen;
}

int32_t SaveKindOfFilterEntry(int entry) {
  switch (entry) {
    case kSaveFilterOlder:
      return kSaveKindOlder;
    case kSaveFilterWebPage:
      return kSaveKindWebPage;
    case kSaveFilterPicture:
      return kSaveKindPicture;
    case kSaveFilterPng:
      return kSaveKindPng;
    case kSaveFilterSvg:
      return kSaveKindSvg;
    case kSaveFilterPdf:
      return kSaveKindPdf;
    default:
      return kSaveKindCurrent;
  }
}

QString RetypedName(const QString& field, const QString& fileName, const QString& newPatterns) {
  const QStringList extensions = ConcreteExtensions(newPatterns);
  if (extensions.isEmpty() || fileName.isEmpty()) return field;
  const QFileInfo info(fileName);
  const QString title = info.completeBaseName();
  const bool showsFile = field.compare(info.fileName(), Qt::CaseInsensitive) == 0 ||
                         field.compare(title, Qt::CaseInsensitive) == 0 ||
                         field.compare(fileName, Qt::CaseInsensitive) == 0;
  return showsFile ? title + extensions.front() : field;
}

CVgpFileDialog::CVgpFileDialog(QWidget* parent, bool open, const QString& title, const std::vector<FileFilter>& filters,
                               int filterIndex, const QString& folder, const QString& name)
    : QFileDialog(parent, title), filters_(filters), fileName_(name), open_(open) {
  // Our own dialog, so that the name field can be completed and retyped.
  setOption(QFileDialog::DontUseNativeDialog);
  ShowDetailsInChinese();
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  QStringList names;
  for (const FileFilter& filter : filters_) names.append(QtNameFilter(filter));
  setNameFilters(names);
  if (filterIndex >= 1 && filterIndex <= names.size()) selectNameFilter(names[filterIndex - 1]);
  // Qt filters by space-separated patterns; the list shows each type in the
  // program's own words, patterns separated as the resource has them.
  if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < types->count() && i < static_cast<int>(filters_.size()); ++i) {
      types->setItemText(i, filters_[static_cast<size_t>(i)].name);
    }
  }
  if (!folder.isEmpty()) setDirectory(folder);
  if (!name.isEmpty()) selectFile(name);
  // Qt would show a name that is not UTF-8 with its odd bytes as replacement
  // characters; the field shows it as the program does, and the dialog finds
  // the file by that.
  if (HoldsEscapedBytes(QFileInfo(name).fileName().toStdU16String())) {
    fileName_ = QFileInfo(name).path() + u'/' + ReadableFileName(name);
    SetFieldText(ReadableFileName(name));
  }
  if (!open && !filters_.empty()) {
    const QStringList extensions = ConcreteExtensions(filters_.front().patterns);
    defaultExtension_ = extensions.isEmpty() ? QString() : extensions.front();
  }
  connect(this, &QFileDialog::filterSelected, this, [this](const QString&) {
    const int entry = ChosenFilter() - 1;
    if (entry < 0 || entry >= static_cast<int>(filters_.size())) return;
    const QString retyped = RetypedName(FieldText(), fileName_, filters_[static_cast<size_t>(entry)].patterns);
    if (retyped != FieldText()) {
      SetFieldText(retyped);
      fileName_ = retyped;
    }
  });
}

void CVgpFileDialog::ShowDetailsInChinese() {
  setLocale(QLocale(QLocale::Chinese, QLocale::China));
  // Shared by every dialog and never freed: the model's thread may still ask
  // it while a dialog goes away.
  static auto* const kinds = new FileKindProvider();
  setIconProvider(kinds);
  auto* details = new ChineseDetails(locale(), this);
  setProxyModel(details);
  rows_ = details;
  FollowByteNamedRows();
  auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr) return;
  // The name takes the room the other columns leave.
  view->header()->setStretchLastSection(false);
  view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  connect(details, &QAbstractItemModel::rowsInserted, this, &CVgpFileDialog::FitColumnsSoon);
  connect(details, &QAbstractItemModel::dataChanged, this, &CVgpFileDialog::FitColumnsSoon);
  connect(details, &QAbstractItemModel::layoutChanged, this, &CVgpFileDialog::FitColumnsSoon);
  connect(details, &QAbstractItemModel::modelReset, this, &CVgpFileDialog::FitColumnsSoon);
}

// Qt's dialog takes a row with no row of its file system model behind it for
// a folder: it leaves it out of the name field, enables Open only for names
// its model holds (see EnableOpenForFilesItFinds), and leaves the folder shown for the folder "" when such a
// row is double-clicked or Return is pressed on it. The dialog does each of
// these itself for the rows of names that are not UTF-8, after Qt.
void CVgpFileDialog::FollowByteNamedRows() {
  for (QAbstractItemView* view : Views()) {
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
  }
  if (auto* list = findChild<QListView*>(QStringLiteral("listView")); list && list->selectionModel()) {
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CVgpFileDialog::NameChosenRows);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CVgpFileDialog::EnableOpenForFilesItFinds);
  }
  if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    connect(field, &QLineEdit::textChanged, this, &CVgpFileDialog::EnableOpenForFilesItFinds);
  }
}

std::vector<QAbstractItemView*> CVgpFileDialog::Views() const {
  std::vector<QAbstractItemView*> views;
  if (auto* list = findChild<QListView*>(QStringLiteral("listView"))) views.push_back(list);
  if (auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"))) views.push_back(tree);
  return views;
}

QModelIndexList CVgpFileDialog::ChosenRowsWithByteNames() const {
  const auto* list = findChild<QListView*>(QStringLiteral("listView"));
  if (rows_ == nullptr || list == nullptr || list->selectionModel() == nullptr) return {};
  const QModelIndexList chosen = list->selectionModel()->selectedRows();
  const auto byteNamed = [this](const QModelIndex& row) { return rows_->IsByteNamed(row); };
  if (std::none_of(chosen.begin(), chosen.end(), byteNamed)) return {};
  const auto* files = qobject_cast<const QFileSystemModel*>(rows_->sourceModel());
  QModelIndexList rows;
  for (const QModelIndex& row : chosen) {
    // Folders are left out, as Qt leaves them out of the name field.
    if (rows_->IsByteNamed(row) || (files != nullptr && !files->isDir(rows_->mapToSource(row)))) rows.append(row);
  }
  return rows;
}

QStringList CVgpFileDialog::SelectionByBytes() const {
  QStringList paths;
  for (const QModelIndex& row : ChosenRowsWithByteNames()) {
    paths.append(rows_->IsByteNamed(row) ? row.data(ByteNamedFileRows::kPathByBytesRole).toString()
                                         : row.data(QFileSystemModel::FilePathRole).toString());
  }
  return paths;
}

// The name field names the chosen files as Qt names several: each quoted.
void CVgpFileDialog::NameChosenRows() {
  QStringList names;
  for (const QModelIndex& row : ChosenRowsWithByteNames()) names.append(row.data().toString());
  auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!names.isEmpty() && field != nullptr && !field->hasFocus() && field->isVisible()) {
    if (names.size() > 1) {
      for (QString& name : names) name = u'"' + name + u'"';
    }
    field->setText(names.join(u' '));
  }
  EnableOpenForFilesItFinds();
}

// Qt offers Open only for names its model holds; OK also finds a file by
// its bytes, and a single name typed without the extension that the chosen
// filter completes.
void CVgpFileDialog::EnableOpenForFilesItFinds() {
  if (!open_) return;
  const auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
  if (ok == nullptr || ok->isEnabled()) return;
  QStringList files = SelectionByBytes();
  if (files.isEmpty()) {
    const QStringList typed = selectedFiles();
    const bool single = typed.size() == 1 && !FieldText().trimmed().startsWith(u'"');
    for (const QString& file : typed) {
      files.append(RecoverChosenPath(single ? CompleteOpenedName(file, ChosenPatterns()) : file));
    }
  }
  if (!files.isEmpty() && std::all_of(files.begin(), files.end(), IsFileByBytes)) ok->setEnabled(true);
}

bool CVgpFileDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
  const bool key = event->type() == QEvent::KeyPress;
  if (rows_ != nullptr && (doubleClick || key)) {
    for (QAbstractItemView* view : Views()) {
      if (doubleClick && watched == view->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && rows_->IsByteNamed(view->indexAt(mouse->position().toPoint()))) {
          accept();
          return true;
        }
      } else if (key && watched == view) {
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && rows_->IsByteNamed(view->currentIndex())) {
          accept();
          return true;
        }
      }
    }
  }
  return QFileDialog::eventFilter(watched, event);
}

// The file a save would replace, by its bytes, where Qt cannot see it: the
// chosen row of a name that is not UTF-8, or the name typed as it is shown.
// Empty where Qt's own reading of the name stands.
QString CVgpFileDialog::SaveTargetByBytes(const QString& typed) const {
  const QStringList selection = SelectionByBytes();
  const QString target = selection.isEmpty() ? RecoverChosenPath(typed) : selection.front();
  return IsFileByBytes(target) && !QFileInfo::exists(target) ? target : QString();
}

// Once for the many changes of a folder being read.
void CVgpFileDialog::FitColumnsSoon() {
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, &CVgpFileDialog::FitColumns);
}

void CVgpFileDialog::FitColumns() {
  fitPending_ = false;
  auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr) return;
  for (int column = 1; column < view->header()->count(); ++column) {
    if (!view->header()->isSectionHidden(column)) view->resizeColumnToContents(column);
  }
}

int CVgpFileDialog::ChosenFilter() const {
  // The list's texts are the program's, not the filters Qt was given.
  if (const auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) return types->currentIndex() + 1;
  return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
}

QString CVgpFileDialog::ChosenPatterns() const {
  const int chosen = ChosenFilter();
  return chosen >= 1 && chosen <= static_cast<int>(filters_.size()) ? filters_[static_cast<size_t>(chosen - 1)].patterns
                                                                    : QString();
}

QString CVgpFileDialog::FieldText() const {
  const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  return field ? field->text() : QString();
}

void CVgpFileDialog::SetFieldText(const QString& text) {
  if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) field->setText(text);
}

void CVgpFileDialog::accept() {
  recovered_.clear();
  const QString typed = FieldText().trimmed();
  const QString patterns = ChosenPatterns();
  // Several names chosen at once come quoted; they are taken as they are.
  if (!typed.isEmpty() && !typed.startsWith(u'"')) {
    const QString absolute = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
    if (!QFileInfo(absolute).isDir()) {
      const QString completed =
          open_ ? CompleteOpenedName(absolute, patterns) : CompleteSavedName(absolute, patterns, defaultExtension_);
      if (completed != absolute) SetFieldText(completed);
    }
  }
  if (!open_) {
    const QString typedNow = FieldText().trimmed();
    const QString chosen = QDir::isAbsolutePath(typedNow) ? typedNow : directory().absoluteFilePath(typedNow);
    // The dialog would save a quoted name under another name, and keep a too
    // long one open without a word: the user is told, and the dialog stays.
    if (!typedNow.isEmpty() && !QFileInfo(chosen).isDir() && !SavedNameIsValid(chosen)) {
      Error_Show(kResultInvalidName, false);
      return;
    }
    // Qt would not see the file there and save beside it under the name as
    // shown: the file is replaced by its bytes, after the question Qt asks
    // before it replaces any file.
    const QString target = typedNow.isEmpty() ? QString() : SaveTargetByBytes(chosen);
    if (!target.isEmpty()) {
      const QString question =
          QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(ReadableFileName(target));
      if (!testOption(QFileDialog::DontConfirmOverwrite) &&
          QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
              QMessageBox::Yes) {
        return;
      }
      recovered_.append(target);
      QDialog::accept();
      return;
    }
  }
  if (open_) {
    // The dialog would refuse a name whose bytes it lost as not found; the
    // file itself is there.
    bool anyRecovered = false;
    const QStringList selection = SelectionByBytes();
    for (const QString& file : selection.isEmpty() ? selectedFiles() : selection) {
      recovered_.append(RecoverChosenPath(file));
      // Qt looks for the file by its own reading of the name, and misses a
      // name whose bytes are not UTF-8 although it is there.
      anyRecovered = anyRecovered || recovered_.back() != file ||
                     (IsFileByBytes(recovered_.back()) && !QFileInfo::exists(recovered_.back()));
    }
    if (anyRecovered) {
      QDialog::accept();
      return;
    }
    recovered_.clear();
  }
  QFileDialog::accept();
}

QStringList CVgpFileDialog::ChosenFiles() const { return recovered_.isEmpty() ? selectedFiles() : recovered_; }

QStringList PromptOpenFileNames(QWidget* parent) {
  CVgpFileDialog dialog(parent, true, ResourceQString(kOpenTitle), OpenFileFilters(), 1, InitialFileFolder(),
                        QString());
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.ChosenFiles();
  if (!files.isEmpty()) SetInitialFileFolder(FolderOf(files.front()));
  return files;
}

QString PromptSaveFileName(QWidget* parent, CVGPAppDoc* document, const QString& suggested, bool replace) {
  const std::vector<FileFilter> filters = SaveFileFilters();
  int index = kSaveFilterDocument;
  QString name = suggested;
  QString folder = InitialFileFolder();
  const bool webPage = document != nullptr && document->saveKind == kSaveKindWebPage;
  if (webPage) {
    index = kSaveFilterWebPage;
    const QFileInfo info(name);
    name = (info.path() == QStringLiteral(".") ? QString() : info.path() + u'/') + info.completeBaseName() +
           QStringLiteral(".htm");
    if (g_webPageFolder.isEmpty()) g_webPageFolder = QCoreApplication::applicationDirPath() + u'/';
    folder = g_webPageFolder;
  }
  CVgpFileDialog dialog(parent, false, ResourceQString(replace ? kSaveAsReplacingTitle : kSaveCopyTitle), filters,
                        index, folder, name);
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenFiles().isEmpty()) return QString();
  const QString chosen = dialog.ChosenFiles().front();
  const int entry = FilterEntryForName(chosen, dialog.ChosenFilter(), filters);
  if (dialog.ChosenFilter() == kSaveFilterWebPage) {
    g_webPageFolder = FolderOf(chosen);
  } else {
    SetInitialFileFolder(FolderOf(chosen));
  }
  if (document != nullptr) document->saveKind = static_cast<SaveKind>(SaveKindOfFilterEntry(entry));
  return chosen;
}

}  // namespace vgp
