#pragma once

#include <QDockWidget>
#include <string>
#include <vector>

class QListWidget;

namespace trinka {

/// The side panel with the moves of the round, newest last and in view. Its list is an ordinary
/// accessible list, so a screen reader can walk back through the round.
class MovesPanel : public QDockWidget {
    Q_OBJECT

  public:
    explicit MovesPanel(QWidget* parent = nullptr);

    /// Shows exactly `lines`: appends what is new, or starts over when the round did.
    void Show(const std::vector<std::string>& lines);
    void SetTitle(const QString& title);
    QListWidget* List() const { return m_list; }

  private:
    QListWidget* m_list;
};

} // namespace trinka
