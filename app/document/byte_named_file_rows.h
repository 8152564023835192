#pragma once
// The files of a folder whose names are not UTF-8, as rows of the file
// dialogs' list. Qt's file system model leaves such names out when it reads a
// folder; this proxy over the model adds them after the model's own rows of
// each folder the model has read, filtered by the model's name filters, their
// details in the model's columns, each known by its bytes. The dialog's views,
// its completer and its own code see them as rows of the list; an added row
// has no row in the model behind it.

#include <QDateTime>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPersistentModelIndex>
#include <memory>
#include <vector>

class QFileSystemModel;

namespace vgp {

class ByteNamedFileRows : public QIdentityProxyModel {
 public:
  // An added row's path by its bytes (its odd bytes escaped): the file itself,
  // where the path roles of the list give the name as a person reads it.
  static constexpr int kPathByBytesRole = Qt::UserRole + 0x400;

  // Sizes and dates of the added rows are worded by the locale.
  ByteNamedFileRows(const QLocale& locale, QObject* parent);
  ~ByteNamedFileRows() override;

  // A file system model, whose folders are read again by their bytes as it
  // reads them.
  void setSourceModel(QAbstractItemModel* source) override;

  // Whether the row is one that this proxy added.
  bool IsByteNamed(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role) const override;
  QMap<int, QVariant> itemData(const QModelIndex& index) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;

 private:
  struct File {
    QString path;  // by its bytes
    QString shown;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const File&) const = default;
  };
  struct Folder {
    QString path;  // as the model names it
    QPersistentModelIndex source;
    std::vector<File> all;     // as last read
    std::vector<File> listed;  // those the model's filters let through, in order
  };
  // A row of an added file that a layout change must follow.
  struct FollowedRow {
    QPersistentModelIndex proxy;
    QPersistentModelIndex source;  // a row of the model
    Folder* folder = nullptr;      // or an added file of this folder
    QString path;
  };

  const QFileSystemModel* Files() const;
  Folder* FolderOf(const QModelIndex& sourceFolder) const;
  Folder* FolderOfRow(const QModelIndex& index) const;
  const File* FileOf(const QModelIndex& index) const;
  int ModelRows(const Folder& folder) const;
  std::vector<File> Filtered(const std::vector<File>& all) const;
  void ReadFolder(const QString& path);
  void OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
  void OnLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
  QList<QPersistentModelIndex> MappedParents(const QList<QPersistentModelIndex>& sourceParents) const;

  QLocale locale_;
  std::vector<std::unique_ptr<Folder>> folders_;
  std::vector<FollowedRow> followed_;
};

}  // namespace vgp
