#pragma once

#include "text_pair.h"

// A message box of the link: its title and its text.
struct LinkMessage {
    TextPair title;
    TextPair text;
};
