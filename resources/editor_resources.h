#pragma once

// Registers the editor's compiled-in images under ":/images/". The images live in a static
// library, whose registration the linker would drop unless some code calls this first.
void InitEditorResources();
