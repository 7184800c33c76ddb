#pragma once

#include <QString>
#include <QtGlobal>

#include "display_language.h"
#include "product_record.h"

// Both devices report product code 36 for the models these tools serve.
constexpr quint16 kToolProductCode = 36;

// The four-line product text shown to the user.
QString ProductMessageText(const QString& modelName, const ProductRecord& product,
                           DisplayLanguage language);
