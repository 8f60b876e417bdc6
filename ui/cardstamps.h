#pragma once

namespace trinka::cardpaint {

/// Builds the suit and rank shapes every card shares and fills each once, after which any number
/// of threads may draw with them: they are made lazily and unguarded otherwise. Waits for a build
/// already under way instead of starting another.
void BuildSharedShapes();

/// Starts BuildSharedShapes on a helper thread and returns at once.
void BuildSharedShapesInBackground();

/// Returns once no build of the shared shapes is under way; whatever draws suits or cards waits
/// here first.
void AwaitSharedShapes();

} // namespace trinka::cardpaint
