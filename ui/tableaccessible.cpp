/*
 * Exposes the painted table to screen readers as a pane with one child per place plus a status
 * line. PlaceOf and ChildOf map child indices to places and back. The first time an index is asked
 * for, TableAccessible creates its ChildAccessible, registers it with QAccessible and caches the
 * id; each child then reads its name, rectangle and state from the table whenever asked.
 * InstallTableAccessibility registers the factory that builds the pane for TableWidget.
 * TableSpeech remembers the names it last saw and turns name changes and the table's FocusMoved
 * signal into accessibility events.
 */
#include "ui/tableaccessible.h"

#include "core/tablelayout.h"
#include "ui/placenames.h"
#include "ui/tablewidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>

namespace trinka {

namespace tablechild {

std::optional<TablePlace> PlaceOf(int child) {
    // The checks rely on the ranges running in this order: cards, table cards, draw pile, seats,
    // buttons, then Status. Status and everything outside the range give no place, and callers
    // read a missing place as the status line.
    if (child < 0 || child >= Status) return std::nullopt;
    if (child < FirstTableCard) return TablePlace{PlaceKind::Card, child};
    if (child < DrawPile) return TablePlace{PlaceKind::TableCard, child - FirstTableCard};
    if (child == DrawPile) return TablePlace{PlaceKind::DrawPile, 0};
    if (child < FirstButton) return TablePlace{PlaceKind::Seat, child - FirstSeat};
    return TablePlace{PlaceKind::Button, child - FirstButton};
}

// The inverse of PlaceOf; for example, TableCard 2 gives FirstTableCard + 2.
int ChildOf(TablePlace place) {
    switch (place.kind) {
    case PlaceKind::Card:
        return place.index;
    case PlaceKind::TableCard:
        return FirstTableCard + place.index;
    case PlaceKind::DrawPile:
        return DrawPile;
    case PlaceKind::Seat:
        return FirstSeat + place.index;
    case PlaceKind::Button:
        return FirstButton + place.index;
    }
    return -1;
}

} // namespace tablechild

namespace {

// The status line as the table paints it: one line of text from its place in the design.
QRect StatusRect(const TableWidget& table) {
    // The design rectangle with one line's fixed height, mapped through the table's current scale.
    constexpr int LineHeight = 16;
    return table.Scale().Map(QRect(layout::Px(layout::Label1.x), layout::Px(layout::Label1.y),
                                   layout::Px(layout::Label1Width), LineHeight));
}

// Every child without a place, that is the status line, reads Label1's caption.
QString ChildName(const TableWidget& table, int child) {
    if (const std::optional<TablePlace> place = tablechild::PlaceOf(child))
        return PlaceName(table.Model(), *place, table.Language());
    return QString::fromStdString(table.Model().Label1.caption);
}

/// One place of the table, or its status line. It owns nothing: the table's interface creates
/// it, the accessibility cache keeps it, and it reads everything from the table when asked.
class ChildAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ChildAccessible(TableWidget* table, int child) : m_table(table), m_child(child) {}

    // The QPointer clears itself when the table goes, and the getters below then return empty or
    // invisible values.
    bool isValid() const override { return !m_table.isNull(); }
    // A child is a painted area with no QObject, so Qt reaches it only through the table's pane.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_table ? m_table->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_table); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return m_table && t == QAccessible::Name ? ChildName(*m_table, m_child) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!m_table) return {};
        const std::optional<TablePlace> place = tablechild::PlaceOf(m_child);
        const QRect local = place ? m_table->PlaceRect(*place) : StatusRect(*m_table);
        // PlaceRect is in table coordinates; only the top-left corner is mapped to the screen, and
        // the size is kept.
        return {m_table->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override {
        const std::optional<TablePlace> place = tablechild::PlaceOf(m_child);
        // Seats and the status line are static text. The two command buttons are push buttons, and
        // cards and the draw pile are plain buttons.
        if (!place || place->kind == PlaceKind::Seat) return QAccessible::StaticText;
        return place->kind == PlaceKind::Button ? QAccessible::PushButton : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const std::optional<TablePlace> place = tablechild::PlaceOf(m_child);
        // With the table gone the child is invisible. The status line has no place and keeps the
        // default state.
        if (!m_table || !place) {
            s.invisible = !m_table;
            return s;
        }
        s.invisible = !m_table->PlaceShown(*place);
        if (place->kind == PlaceKind::Seat) return s;
        // A button is picked from the index whatever the kind; the next line uses its flag only
        // for Button places.
        const Button& button = place->index == 0 ? m_table->Model().Command1 : m_table->Model().Command2;
        s.disabled = place->kind == PlaceKind::Button && !button.enabled;
        // Among hand cards only indices 0 to 2 join the focus ring. Table cards, the draw pile and
        // the buttons join it whenever they are shown and enabled.
        const bool inRing = place->kind != PlaceKind::Card || place->index < 3; // the human's own cards
        s.focusable = inRing && !s.invisible && !s.disabled;
        s.focused = m_table->hasFocus() && m_table->FocusedPlace() == place;
        // The human's card chosen to give away, as the shadow under it shows.
        s.selected = place->kind == PlaceKind::Card && place->index < 3 &&
                     m_table->Model().Shadow[static_cast<std::size_t>(place->index)];
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The action interface is offered only where a press means something, so seats and the
        // status line list no actions.
        if (type == QAccessible::ActionInterface && Pressable())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        return Pressable() ? QStringList{pressAction()} : QStringList{};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        const std::optional<TablePlace> place = tablechild::PlaceOf(m_child);
        // Pressing goes through ClickPlace, the same path a mouse click takes.
        if (m_table && place && name == pressAction()) m_table->ClickPlace(*place);
    }

  private:
    bool Pressable() const {
        const std::optional<TablePlace> place = tablechild::PlaceOf(m_child);
        return place && place->kind != PlaceKind::Seat;
    }

    QPointer<TableWidget> m_table;
    int m_child;
};

class TableAccessible final : public QAccessibleWidget {
  public:
    explicit TableAccessible(TableWidget* table) : QAccessibleWidget(table, QAccessible::Pane) {}
    ~TableAccessible() override {
        // Ids still 0 were never created; every registered child is deleted with the pane.
        for (QAccessible::Id id : m_ids)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tablechild::Count; }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= tablechild::Count) return nullptr;
        QAccessible::Id& id = m_ids[static_cast<std::size_t>(index)];
        // A child is created and registered on first request and its id cached; m_ids is mutable
        // because child() is const.
        if (id == 0) id = QAccessible::registerAccessibleInterface(new ChildAccessible(Table(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* iface) const override {
        // The buttons are widgets too; their own interfaces point at the places they stand for.
        const QObject* object = iface ? iface->object() : nullptr;
        // The command buttons' own widget interfaces map to the button places. Any other interface
        // matches only if child() created it; all others give -1.
        for (int b = 0; b < 2 && object; ++b)
            if (object == (b == 0 ? Table()->Command1() : Table()->Command2()))
                return tablechild::ChildOf({PlaceKind::Button, b});
        for (int i = 0; i < tablechild::Count; ++i)
            if (m_ids[static_cast<std::size_t>(i)] != 0 &&
                QAccessible::accessibleInterface(m_ids[static_cast<std::size_t>(i)]) == iface)
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Table()->mapFromGlobal(QPoint(x, y));
        // Fanned cards overlap, and the one drawn last lies on top: search from the end.
        for (int i = tablechild::Count - 1; i >= 0; --i) {
            const std::optional<TablePlace> place = tablechild::PlaceOf(i);
            // The status line has no place and is always counted as shown.
            const bool shown = place ? Table()->PlaceShown(*place) : true;
            const QRect r = place ? Table()->PlaceRect(*place) : StatusRect(*Table());
            if (shown && r.contains(local)) return child(i);
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const std::optional<TablePlace> place = Table()->FocusedPlace();
        // Only a place that has focus while the table itself holds focus is reported.
        return place && Table()->hasFocus() ? child(tablechild::ChildOf(*place)) : nullptr;
    }

  private:
    TableWidget* Table() const { return static_cast<TableWidget*>(widget()); }

    mutable std::array<QAccessible::Id, tablechild::Count> m_ids{};
};

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
    // Qt asks with a class name; only TableWidget gets the pane, and the cast guards the object.
    if (className != QLatin1String(TableWidget::staticMetaObject.className())) return nullptr;
    auto* table = qobject_cast<TableWidget*>(object);
    return table ? new TableAccessible(table) : nullptr;
}

} // namespace

void InstallTableAccessibility() {
    // The static's initializer installs the factory once per process, however often this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(TableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Parented to the table, so it dies with it, and the reference m_table is valid for its whole
// life.
TableSpeech::TableSpeech(TableWidget& table) : QObject(&table), m_table(table) {
    connect(&table, &TableWidget::FocusMoved, this, &TableSpeech::FocusMoved);
}

void TableSpeech::Sync() {
    if (!QAccessible::isActive()) {
        // With no assistive tool active nothing is sent, and the next active Sync records a fresh
        // baseline.
        m_names.clear(); // a reader that comes later starts from what it reads itself
        return;
    }
    const bool first = m_names.isEmpty();
    for (int i = 0; i < tablechild::Count; ++i) {
        const QString name = ChildName(m_table, i);
        // The first pass only records names. Later passes send NameChanged just for children whose
        // name differs, such as a seat going from 3 coins to 2.
        if (first) {
            m_names << name;
            continue;
        }
        if (m_names[i] == name) continue;
        m_names[i] = name;
        QAccessibleEvent changed(&m_table, QAccessible::NameChanged);
        changed.setChild(i);
        QAccessible::updateAccessibility(&changed);
    }
}

void TableSpeech::FocusMoved(TablePlace place) {
    // Sent only while the table itself has focus, matching what focusChild reports.
    if (!m_table.hasFocus()) return;
    QAccessibleEvent focus(&m_table, QAccessible::Focus);
    focus.setChild(tablechild::ChildOf(place));
    QAccessible::updateAccessibility(&focus);
}

} // namespace trinka
