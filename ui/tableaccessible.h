#pragma once

#include "ui/tableplace.h"

#include <QObject>
#include <QStringList>
#include <optional>

namespace trinka {

class TableWidget;

/// The table's accessible children, in this order: the 21 hand slots, the 3 table cards, the
/// draw pile, the 7 seats, the 2 buttons and the status line. Every child is always there;
/// a place not on the table is invisible.
namespace tablechild {
inline constexpr int FirstTableCard = 21;
inline constexpr int DrawPile = 24;
inline constexpr int FirstSeat = 25;
inline constexpr int FirstButton = 32;
inline constexpr int Status = 34;
inline constexpr int Count = 35;

/// The place a child stands for; none for the status line.
std::optional<TablePlace> PlaceOf(int child);
int ChildOf(TablePlace place);
} // namespace tablechild

/// Lets screen readers see the table: installs, once per run, the factory that gives every
/// TableWidget its accessible children.
void InstallTableAccessibility();

/// Tells screen readers what changes on a table: the focus ring moving and any child's name
/// changing, the status line's among them. A child object of the table it speaks for.
class TableSpeech : public QObject {
    Q_OBJECT

  public:
    explicit TableSpeech(TableWidget& table);

    /// Announces the names that changed since the last call; call after the table synced.
    void Sync();

  private:
    void FocusMoved(TablePlace place);

    TableWidget& m_table;
    QStringList m_names; // as last announced; empty while no screen reader listens
};

} // namespace trinka
