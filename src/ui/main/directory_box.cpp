#include "ui/main/directory_box.h"

#include "platform/paths.h"

#include <QDir>


namespace purgix {
namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int ReadRole = Qt::UserRole + 1;

QString pathOf(const QTreeWidgetItem *item)
{
    return item->data(0, PathRole).toString();
}

QTreeWidgetItem *addDirectory(QTreeWidgetItem *parent, const QString &name, const QIcon &icon)
{
    auto *child = new QTreeWidgetItem(parent, {name});
    child->setData(0, PathRole, JoinPath(pathOf(parent), name));
    child->setIcon(0, icon);
    // Whether it has subdirectories is learnt when it is opened.
    child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return child;
}

} // namespace

DirectoryBox::DirectoryBox(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, &DirectoryBox::populate);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { onCurrentItemChanged(current); });
}

bool DirectoryBox::setPath(const QString &path, const QString &root)
{
    const QString target = QDir::cleanPath(path);
    if (!CanOpenDirectory(target))
        return false;

    m_settingPath = true;
    QTreeWidgetItem *item = topLevelItem(0);
    if (!item || pathOf(item) != root) {
        clear();
        item = new QTreeWidgetItem(this, {root});
        item->setData(0, PathRole, root);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    const QString below = target.mid(root.size());
    for (const QString &name : below.split(u'/', Qt::SkipEmptyParts)) {
        populate(item);
        item->setExpanded(true);
        item = childNamed(item, name);
    }
    // The current directory shows its own subdirectories too.
    populate(item);
    item->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
    m_settingPath = false;

    m_path = target;
    Q_EMIT change();
    return true;
}

void DirectoryBox::populate(QTreeWidgetItem *item)
{
    if (item->data(0, ReadRole).toBool())
        return;
    item->setData(0, ReadRole, true);
    const QStringList names =
        QDir(pathOf(item)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString &name : names)
        addDirectory(item, name, folder);
    item->setChildIndicatorPolicy(names.isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                  : QTreeWidgetItem::ShowIndicator);
}

QTreeWidgetItem *DirectoryBox::childNamed(QTreeWidgetItem *item, const QString &name)
{
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == name)
            return item->child(i);
    // Not listed (made since the parent was read): add it in its place.
    return addDirectory(item, name, style()->standardIcon(QStyle::SP_DirIcon));
}

void DirectoryBox::onCurrentItemChanged(QTreeWidgetItem *current)
{
    if (m_settingPath || !current || pathOf(current) == m_path)
        return;
    m_path = pathOf(current);
    Q_EMIT change();
}

} // namespace purgix
