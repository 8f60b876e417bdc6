#pragma once

class QWidget;

namespace trinka {

/// Closes a window whose native window someone else destroyed, as the player would close it, so
/// that it saves what a close saves. A question the close asks (whether to leave a game under way)
/// is answered yes: with no window left there is nothing to go back to.
void CloseLostWindow(QWidget& window);

} // namespace trinka
