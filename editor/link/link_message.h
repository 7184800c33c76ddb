#pragma once

#include "text_pair.h"
#include "user_prompt.h"

// A message box of the link: its title and its text.
struct LinkMessage {
    TextPair title;
    TextPair text;
};

// The toolkit's about box: one OK button, no parent, modal.
inline void ShowAbout(const QString& title, const QString& text) {
    PromptRequest request;
    request.title = title;
    request.text = text;
    ShowPrompt(request);
}

inline void ShowAbout(DisplayLanguage language, const LinkMessage& m,
                      const QString& prefix = QString()) {
    ShowAbout(m.title.In(language), prefix + m.text.In(language));
}
