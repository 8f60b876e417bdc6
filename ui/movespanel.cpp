#include "ui/movespanel.h"

#include <QListWidget>

namespace trinka {

namespace {
constexpr int PanelWidth = 260;
}

MovesPanel::MovesPanel(QWidget* parent) : QDockWidget(parent), m_list(new QListWidget(this)) {
    setObjectName("movesPanel");
    // Only the View menu opens and closes it, so the menu and the remembered choice never disagree.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_list->setObjectName("movesList");
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumWidth(PanelWidth);
    setWidget(m_list);
}

void MovesPanel::SetTitle(const QString& title) {
    setWindowTitle(title);
    m_list->setAccessibleName(title);
}

void MovesPanel::Show(const std::vector<std::string>& lines) {
    const auto shown = static_cast<std::size_t>(m_list->count());
    // Lines only grow within a round; fewer, or a different first line, means a new round.
    if (shown > lines.size() || (shown > 0 && m_list->item(0)->text().toStdString() != lines.front()))
        m_list->clear();
    for (auto i = static_cast<std::size_t>(m_list->count()); i < lines.size(); ++i)
        m_list->addItem(QString::fromStdString(lines[i]));
    m_list->scrollToBottom();
}

} // namespace trinka
