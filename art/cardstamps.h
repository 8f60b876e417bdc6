#pragma once

namespace trinka::cardpaint {

/// Starts building, on a helper thread, the suit and rank shapes every card shares, filling each
/// once, after which any number of threads may draw with them: they are made lazily and unguarded
/// otherwise. Returns at once; does nothing when a build is under way or done and not released.
void BuildSharedShapesInBackground();

/// Returns once no build of the shared shapes is under way; whatever draws suits or cards waits
/// here first.
void AwaitSharedShapes();

/// Drops a build not yet begun and waits for one under way, then lets the next
/// BuildSharedShapesInBackground build again: the shapes are being released.
void ForgetSharedShapesBuild();

} // namespace trinka::cardpaint
