#pragma once

#include "platform/dataset/ClientField.h"

#include <QVariant>

// A field's value as a grid or a label shows it, in Brazilian Portuguese forms: amounts by the
// field's display format ("#,##0.00": two decimals with thousands points; "0.0000": four, none),
// money with two decimals when there is no format, dates "dd/mm/yyyy", yes/no as "Sim"/"Não".
// A null shows as an empty text; bytes show nothing.
QString fieldDisplayText(const ClientField &field, const QVariant &value);
