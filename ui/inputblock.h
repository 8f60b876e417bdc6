#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace trinka {

/// Keeps the player's input away from one window while another is up, as a modal window would,
/// but lets the window system's close request for it through: behind a real modal window Qt
/// drops that request, and the player's wish to quit would be lost.
class InputBlock : public QObject {
  public:
    /// Blocks `blocked` (nothing when it is null) for as long as this object lives; a click on
    /// it brings `front` back to the top.
    InputBlock(QWidget* blocked, QWidget* front);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Blocks(QObject* receiver) const;

    QPointer<QWidget> m_blocked;
    QPointer<QWidget> m_front;
};

} // namespace trinka
