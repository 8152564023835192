// The file dialogs' rows of files whose names are not UTF-8.

#include "app/document/byte_named_file_rows.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QAbstractFileIconProvider>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "app/document/file_dialog.h"
#include "app/document/file_name_bytes.h"

namespace vgp {

namespace {

// Lists a folder's files twice over: the source model's rows come first, then the rows kept here.
// ReadFolder fills folders_ whenever the model reports a folder loaded, and Filtered picks from
// what was read the files to list. An added row's index carries a pointer to its Folder, and by
// that pointer the overrides tell it from a model row, which they pass to the identity proxy. A
// layout change is handled in two halves: the first notes in followed_ what each persistent index
// stands for, the second filters again and moves the indexes.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kKindColumn = 2;
constexpr int kDateColumn = 3;

// Exactly the names that Qt's reading of a folder leaves out: those its UTF-8
// decoding refuses.
bool QtSkipsName(const char* name) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The call alone only prepares the decoding; making the string runs it, and hasError has its
  // answer only then. Being stateless, the decoder also counts a sequence cut short at the name's
  // end as an error.
  const QString decoded = decoder(QByteArrayView(name));
  return decoder.hasError();
}

}  // namespace

ByteNamedFileRows::ByteNamedFileRows(const QLocale& locale, QObject* parent)
    : QIdentityProxyModel(parent), locale_(locale) {}

ByteNamedFileRows::~ByteNamedFileRows() = default;

void ByteNamedFileRows::setSourceModel(QAbstractItemModel* source) {
  if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
  // The folders hold persistent indexes of the old model, which mean nothing in the new one.
  folders_.clear();
  // This has to come before the disconnects below, since it is here that the identity proxy
  // connects its own layout handlers to the source.
  QIdentityProxyModel::setSourceModel(source);
  if (source == nullptr) return;
  // The model applies its name filters in a layout change, its rows coming
  // and going: the added rows follow, where the identity proxy would take
  // them for rows gone.
  disconnect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, nullptr);
  disconnect(source, &QAbstractItemModel::layoutChanged, this, nullptr);
  connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &ByteNamedFileRows::OnLayoutAboutToBeChanged);
  connect(source, &QAbstractItemModel::layoutChanged, this, &ByteNamedFileRows::OnLayoutChanged);
  connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { folders_.clear(); });
  if (auto* files = qobject_cast<QFileSystemModel*>(source)) {
    // Each time the model has read a folder (first shown, or changed on disk).
    connect(files, &QFileSystemModel::directoryLoaded, this, &ByteNamedFileRows::ReadFolder);
  }
}

const QFileSystemModel* ByteNamedFileRows::Files() const {
  return qobject_cast<const QFileSystemModel*>(sourceModel());
}

// Takes an index of the source model. The invisible root and columns other than the first give
// null, so rows are added only below a real folder.
ByteNamedFileRows::Folder* ByteNamedFileRows::FolderOf(const QModelIndex& sourceFolder) const {
  if (!sourceFolder.isValid() || sourceFolder.column() != 0) return nullptr;
  for (const auto& folder : folders_) {
    if (folder->source == sourceFolder) return folder.get();
  }
  return nullptr;
}

// The internal pointer is compared and never followed, so an index of a model row, or one left
// over from a folder since dropped, simply matches nothing.
ByteNamedFileRows::Folder* ByteNamedFileRows::FolderOfRow(const QModelIndex& index) const {
  if (folders_.empty() || !index.isValid() || index.model() != this) return nullptr;
  for (const auto& folder : folders_) {
    if (folder.get() == index.internalPointer()) return folder.get();
  }
  return nullptr;
}

bool ByteNamedFileRows::IsByteNamed(const QModelIndex& index) const { return FolderOfRow(index) != nullptr; }

// Asked anew each time, because the added rows begin at this number and move as the model gains or
// loses rows.
int ByteNamedFileRows::ModelRows(const Folder& folder) const { return sourceModel()->rowCount(folder.source); }

const ByteNamedFileRows::File* ByteNamedFileRows::FileOf(const QModelIndex& index) const {
  const Folder* folder = FolderOfRow(index);
  if (folder == nullptr) return nullptr;
  // With 5 model rows, row 6 gives 1, the second listed file.
  const int added = index.row() - ModelRows(*folder);
  return added >= 0 && added < static_cast<int>(folder->listed.size()) ? &folder->listed[static_cast<size_t>(added)]
                                                                       : nullptr;
}

// Patterns are tried on the readable name, not on the bytes, and one match is enough; without
// patterns every name passes. With "*.vgp" and no CaseSensitive filter, "A.VGP" is listed. A
// source that is no file system model filters nothing.
std::vector<ByteNamedFileRows::File> ByteNamedFileRows::Filtered(const std::vector<File>& all) const {
  const QFileSystemModel* files = Files();
  if (files == nullptr) return all;
  const QDir::Filters filter = files->filter();
  if (!(filter & QDir::Files)) return {};
  const QRegularExpression::PatternOptions options =
      filter & QDir::CaseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption;
  std::vector<QRegularExpression> patterns;
  for (const QString& pattern : files->nameFilters()) {
    patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern), options);
  }
  std::vector<File> listed;
  for (const File& file : all) {
    if (!(filter & QDir::Hidden) && file.shown.startsWith(u'.')) continue;
    const auto matches = [&file](const QRegularExpression& pattern) { return pattern.match(file.shown).hasMatch(); };
    if (!patterns.empty() && std::none_of(patterns.begin(), patterns.end(), matches)) continue;
    listed.push_back(file);
  }
  return listed;
}

void ByteNamedFileRows::ReadFolder(const QString& path) {
  const QFileSystemModel* files = Files();
  if (files == nullptr || path.isEmpty()) return;
  // A folder that the model has removed leaves its persistent index invalid; such entries go
  // before the search below.
  std::erase_if(folders_, [](const auto& folder) { return !folder->source.isValid(); });
  const QModelIndex sourceFolder = files->index(path);
  if (!sourceFolder.isValid()) return;

  std::vector<File> all;
  const QByteArray folderBytes = SystemBytesOf(path);
  // A folder that cannot be opened is treated as one without such files: the list stays empty and
  // rows added earlier are taken away below.
  DIR* dir = folderBytes.isEmpty() ? nullptr : ::opendir(folderBytes.constData());
  if (dir != nullptr) {
    const QByteArray prefix = folderBytes.endsWith('/') ? folderBytes : folderBytes + '/';
    while (const dirent* entry = ::readdir(dir)) {
      // Passes over "." and ".." as well, which are valid UTF-8.
      if (!QtSkipsName(entry->d_name)) continue;
      const QByteArray bytes = prefix + entry->d_name;
      struct stat info;
      // Only files: a folder so named could not be entered by Qt's dialog.
      if (::stat(bytes.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
      File file;
      file.path = PathFromSystemBytes(bytes);
      file.shown = ReadableFileName(file.path);
      file.size = info.st_size;
      // Whole milliseconds: 10 s and 250,000,000 ns give 10,250.
      file.modified = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(info.st_mtim.tv_sec) * 1000 +
                                                     info.st_mtim.tv_nsec / 1000000);
      all.push_back(std::move(file));
    }
    ::closedir(dir);
  }
  // The system returns names in no fixed order. Names that read alike are ordered by their paths,
  // so an unchanged folder gives an equal list and the comparison below leaves its rows alone.
  std::sort(all.begin(), all.end(), [](const File& a, const File& b) {
    const int order = a.shown.compare(b.shown, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.path < b.path;
  });

  Folder* folder = FolderOf(sourceFolder);
  if (folder == nullptr) {
    // Folders without such files get no entry, which keeps folders_ empty in the usual case and
    // lets index and sibling go straight to the identity proxy.
    if (all.empty()) return;
    folders_.push_back(std::make_unique<Folder>());
    folder = folders_.back().get();
    folder->path = path;
    folder->source = sourceFolder;
  }
  folder->all = std::move(all);
  std::vector<File> listed = Filtered(folder->all);
  // Sizes and dates count in the comparison too, so a file that has merely grown also has the rows
  // replaced.
  if (listed != folder->listed) {
    const QModelIndex parent = mapFromSource(sourceFolder);
    const int first = ModelRows(*folder);
    if (!folder->listed.empty()) {
      // The range includes its last row: 5 model rows and 2 listed files remove rows 5 to 6. The
      // list changes between the begin and end calls because rowCount reads it.
      beginRemoveRows(parent, first, first + static_cast<int>(folder->listed.size()) - 1);
      folder->listed.clear();
      endRemoveRows();
    }
    if (!listed.empty()) {
      beginInsertRows(parent, first, first + static_cast<int>(listed.size()) - 1);
      folder->listed = std::move(listed);
      endInsertRows();
    }
  }
  // Tests what was read, not what is listed: a folder whose files are all filtered out stays, so
  // that a later change of filters can bring them back without reading the disk.
  if (folder->all.empty()) {
    std::erase_if(folders_, [folder](const auto& kept) { return kept.get() == folder; });
  }
}

QModelIndex ByteNamedFileRows::index(int row, int column, const QModelIndex& parent) const {
  if (folders_.empty()) return QIdentityProxyModel::index(row, column, parent);
  if (row < 0 || column < 0 || IsByteNamed(parent)) return {};
  const QModelIndex sourceParent = mapToSource(parent);
  const int modelRows = sourceModel()->rowCount(sourceParent);
  if (row < modelRows) return QIdentityProxyModel::index(row, column, parent);
  Folder* folder = FolderOf(sourceParent);
  if (folder == nullptr || row - modelRows >= static_cast<int>(folder->listed.size()) ||
      column >= columnCount(parent)) {
    return {};
  }
  // The folder's address marks the row as added and leads back to its files and parent.
  return createIndex(row, column, folder);
}

QModelIndex ByteNamedFileRows::parent(const QModelIndex& child) const {
  if (const Folder* folder = FolderOfRow(child)) return mapFromSource(folder->source);
  return QIdentityProxyModel::parent(child);
}

// The identity proxy would look for the sibling in the source, where an added row has no place, so
// the way goes through the parent and index here.
QModelIndex ByteNamedFileRows::sibling(int row, int column, const QModelIndex& index) const {
  if (folders_.empty()) return QIdentityProxyModel::sibling(row, column, index);
  return this->index(row, column, parent(index));
}

int ByteNamedFileRows::rowCount(const QModelIndex& parent) const {
  if (IsByteNamed(parent)) return 0;
  int rows = QIdentityProxyModel::rowCount(parent);
  if (parent.column() <= 0) {
    if (const Folder* folder = FolderOf(mapToSource(parent))) rows += static_cast<int>(folder->listed.size());
  }
  return rows;
}

// An added row must be answered before the identity proxy is asked: it maps to an invalid index,
// which the model takes for its root. The same holds in rowCount, canFetchMore and fetchMore.
bool ByteNamedFileRows::hasChildren(const QModelIndex& parent) const {
  if (IsByteNamed(parent)) return false;
  const Folder* folder = parent.column() <= 0 ? FolderOf(mapToSource(parent)) : nullptr;
  return (folder != nullptr && !folder->listed.empty()) || QIdentityProxyModel::hasChildren(parent);
}

bool ByteNamedFileRows::canFetchMore(const QModelIndex& parent) const {
  return !IsByteNamed(parent) && QIdentityProxyModel::canFetchMore(parent);
}

void ByteNamedFileRows::fetchMore(const QModelIndex& parent) {
  if (!IsByteNamed(parent)) QIdentityProxyModel::fetchMore(parent);
}

// The identity proxy would pass the internal pointer on to the model, which would take a Folder
// for a node of its own.
QModelIndex ByteNamedFileRows::mapToSource(const QModelIndex& proxyIndex) const {
  if (IsByteNamed(proxyIndex)) return {};
  return QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant ByteNamedFileRows::data(const QModelIndex& index, int role) const {
  const File* file = FileOf(index);
  // An added row past the end of the list gives an empty value rather than reaching the model.
  if (file == nullptr) return IsByteNamed(index) ? QVariant() : QIdentityProxyModel::data(index, role);
  switch (role) {
    case kPathByBytesRole:
      return file->path;
    case QFileSystemModel::FilePathRole: {
      // The name as shown, where the model gives its path: the completer
      // writes it into the name field, and the dialog finds the file by it.
      const QString& folder = FolderOfRow(index)->path;
      return folder.endsWith(u'/') ? folder + file->shown : folder + u'/' + file->shown;
    }
    case QFileSystemModel::FileNameRole:
      return file->shown;
    case Qt::DisplayRole:
    case Qt::EditRole:
      switch (index.column()) {
        case kNameColumn:
          return file->shown;
        case kSizeColumn:
          return FileSizeText(file->size, locale_);
        case kKindColumn:
          return FileKindOfName(file->shown);
        case kDateColumn:
          return locale_.toString(file->modified, QLocale::ShortFormat);
        default:
          return {};
      }
    case Qt::DecorationRole:
      if (index.column() == kNameColumn && Files() != nullptr && Files()->iconProvider() != nullptr) {
        return Files()->iconProvider()->icon(QAbstractFileIconProvider::File);
      }
      return {};
    case Qt::TextAlignmentRole:
      // As the model aligns sizes.
      if (index.column() == kSizeColumn) return QVariant(Qt::AlignTrailing | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QMap<int, QVariant> ByteNamedFileRows::itemData(const QModelIndex& index) const {
  // Gathers the values through data, for roles below Qt::UserRole; kPathByBytesRole has to be
  // asked for by itself.
  if (IsByteNamed(index)) return QAbstractItemModel::itemData(index);
  return QIdentityProxyModel::itemData(index);
}

Qt::ItemFlags ByteNamedFileRows::flags(const QModelIndex& index) const {
  if (IsByteNamed(index)) return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  return QIdentityProxyModel::flags(index);
}

QModelIndexList ByteNamedFileRows::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                         Qt::MatchFlags flags) const {
  // Searched row by row here, so that typing in the list finds added rows too.
  return QAbstractItemModel::match(start, role, value, hits, flags);
}

QList<QPersistentModelIndex> ByteNamedFileRows::MappedParents(const QList<QPersistentModelIndex>& sourceParents) const {
  QList<QPersistentModelIndex> parents;
  parents.reserve(sourceParents.size());
  for (const QPersistentModelIndex& parent : sourceParents) {
    // An invalid parent stands for the root and stays so. An empty list stays empty, which tells
    // views that the whole model may change.
    parents.append(parent.isValid() ? QPersistentModelIndex(mapFromSource(parent)) : QPersistentModelIndex());
  }
  return parents;
}

void ByteNamedFileRows::OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                                 QAbstractItemModel::LayoutChangeHint hint) {
  // Sent before the indexes are collected, so that persistent indexes which views make in answer
  // are followed too.
  emit layoutAboutToBeChanged(MappedParents(parents), hint);
  followed_.clear();
  for (const QModelIndex& proxy : persistentIndexList()) {
    FollowedRow row{proxy, {}, nullptr, {}};
    // Row numbers will not outlast the change, so an added file is remembered by its path, and a
    // model row by a persistent source index that the model itself keeps up to date.
    if (const File* file = FileOf(proxy)) {
      row.folder = FolderOfRow(proxy);
      row.path = file->path;
    } else {
      row.source = mapToSource(proxy);
    }
    followed_.push_back(std::move(row));
  }
}

void ByteNamedFileRows::OnLayoutChanged(const QList<QPersistentModelIndex>& parents,
                                        QAbstractItemModel::LayoutChangeHint hint) {
  // Comes before any index is placed, since the new positions are looked up in these lists.
  for (const auto& folder : folders_) folder->listed = Filtered(folder->all);
  QModelIndexList from;
  QModelIndexList to;
  for (const FollowedRow& row : followed_) {
    from.append(row.proxy);
    if (row.folder == nullptr) {
      to.append(mapFromSource(row.source));
      continue;
    }
    const std::vector<File>& listed = row.folder->listed;
    const auto kept =
        std::find_if(listed.begin(), listed.end(), [&row](const File& file) { return file.path == row.path; });
    // If the model now has 3 rows, the file at position 1 moves to row 4. A file filtered out gets
    // an invalid index, which ends its persistent index.
    to.append(kept == listed.end() ? QModelIndex()
                                   : createIndex(ModelRows(*row.folder) + static_cast<int>(kept - listed.begin()),
                                                 row.proxy.column(), row.folder));
  }
  followed_.clear();
  // Has to precede the signal, on which views read their persistent indexes again.
  changePersistentIndexList(from, to);
  emit layoutChanged(MappedParents(parents), hint);
}

}  // namespace vgp
