#pragma once
// The open and save dialogs of documents: their filters from the string
// resources, the completion of a typed name that lacks its extension, the
// save kind that the chosen name and filter make, and the folders the
// dialogs start in.

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace vgp {

class CVGPAppDoc;
class ByteNamedFileRows;

struct FileFilter {
  QString name;      // as the resources word it, patterns included
  QString patterns;  // "*.vgp;*.vg4"
};

// The document type's extension, ".vgp" when its resource string has none.
QString DocumentExtension();

// The open dialog's: documents of this program, then all files.
std::vector<FileFilter> OpenFileFilters();
// The save dialog's: the document template's own, the older document
// generation, web pages, pictures (enhanced metafile, PNG, SVG, PDF).
std::vector<FileFilter> SaveFileFilters();
// 1-based entries of the save filters.
inline constexpr int kSaveFilterDocument = 1;
inline constexpr int kSaveFilterOlder = 2;
inline constexpr int kSaveFilterWebPage = 3;
inline constexpr int kSaveFilterPicture = 4;
inline constexpr int kSaveFilterPng = 5;
inline constexpr int kSaveFilterSvg = 6;
inline constexpr int kSaveFilterPdf = 7;

// The filter as Qt's dialog reads it: the patterns in the name's last
// parentheses separated by blanks.
QString QtNameFilter(const FileFilter& filter);

// The extension (".vgp") of each pattern of a filter whose extension is
// concrete (no '*' after the first character), in order.
QStringList ConcreteExtensions(const QString& patterns);

// A name typed into the open dialog: unchanged when the file exists or the
// name has an extension; otherwise the first of the filter's extensions that
// makes it a file that exists; unchanged when none does (the dialog then
// reports the missing file).
QString CompleteOpenedName(const QString& typed, const QString& patterns);
// A name typed into the save dialog: unchanged when it has an extension;
// otherwise with the chosen filter's first concrete extension appended, or
// with the default extension when the filter has none.
QString CompleteSavedName(const QString& typed, const QString& patterns, const QString& defaultExtension);
// Whether a path chosen in the save dialog names a file the system can
// make as it stands: its name holds no double quote (the dialog would take
// it for the quotes around several names), no line break (the field shows
// it as a blank, so the file would bear a name the user never saw) and no
// segment is longer, in the
// system's bytes, than its folder allows, nor the path than the system takes.
bool SavedNameIsValid(const QString& path);
// The entry (1-based) that the name's extension chooses among the filters:
// the chosen one when its pattern is found in the lower-cased name, else the
// first one whose pattern is, else the chosen one.
int FilterEntryForName(const QString& name, int chosen, const std::vector<FileFilter>& filters);
// The document save kind of a save filter entry.
int32_t SaveKindOfFilterEntry(int entry);
// The name field after the filter changed: when it still shows the file's
// name or title, the title with the new filter's first concrete extension.
QString RetypedName(const QString& field, const QString& fileName, const QString& newPatterns);

// A file's size in the dialog's list: whole kilobytes rounded up, grouped as
// the locale groups digits ("1,465 KB"); an empty file has "0 KB".
QString FileSizeText(qint64 bytes, const QLocale& locale);

// The kind of a file in the dialog's list: the program's own name for the
// documents and pictures it writes ("PNG图像"), else the extension's
// ("XYZ 文件"), else a plain file's; folders and drives as Qt names them.
QString FileKindText(const QFileInfo& info);
// The same for a plain file known by its name alone (one that Qt cannot look
// at, its name not being UTF-8).
QString FileKindOfName(const QString& name);

// The open and save dialog: completes a name without extension on OK, and
// follows a change of file type in the name field. Its list speaks Chinese:
// the kinds of FileKindText, sizes of FileSizeText, dates in the Chinese
// form, each column as wide as its longest text. Files whose names are not
// UTF-8 are listed, chosen, completed and handed back by their bytes.
class CVgpFileDialog final : public QFileDialog {
  Q_OBJECT
 public:
  CVgpFileDialog(QWidget* parent, bool open, const QString& title, const std::vector<FileFilter>& filters,
                 int filterIndex, const QString& folder, const QString& name);

  // The chosen filter entry, 1-based.
  int ChosenFilter() const;
  void accept() override;
  // The files chosen, each by its bytes: a name that is not UTF-8 reaches
  // the dialog with its odd bytes turned into replacement characters, or as
  // the program shows it, and is found again in its folder.
  QStringList ChosenFiles() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowByteNamedRows();
  std::vector<QAbstractItemView*> Views() const;
  // The chosen rows, folders left out, when one of them is a file whose name
  // is not UTF-8; empty otherwise (Qt's own reading of the choice stands).
  QModelIndexList ChosenRowsWithByteNames() const;
  QStringList SelectionByBytes() const;
  QString SaveTargetByBytes(const QString& typed) const;
  void NameChosenRows();
  void EnableOpenForFilesItFinds();
  // The patterns of the chosen filter entry.
  QString ChosenPatterns() const;
  QString FieldText() const;
  void SetFieldText(const QString& text);
  void ShowDetailsInChinese();
  void FitColumnsSoon();
  void FitColumns();

  std::vector<FileFilter> filters_;
  QString defaultExtension_;
  QString fileName_;
  bool open_;
  bool fitPending_ = false;
  QStringList recovered_;
  ByteNamedFileRows* rows_ = nullptr;
};

// The document manager's prompt: runs the open or the save dialog. Open:
// the chosen files (several may be chosen). Save: the one name, with the
// document's save kind set from the chosen filter and the name's extension.
// The starting folder follows the last folder chosen. Empty when cancelled.
QStringList PromptOpenFileNames(QWidget* parent);
QString PromptSaveFileName(QWidget* parent, CVGPAppDoc* document, const QString& suggested, bool replace);

}  // namespace vgp
