#pragma once

// Registers the tool's compiled-in pictures; they live in a static library, which the
// linker would otherwise drop.
void InitToolResources();
