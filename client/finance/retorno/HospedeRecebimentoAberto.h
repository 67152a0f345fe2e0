#pragma once

#include "client/finance/retorno/ArquivoRetornoHospede.h"

class QWidget;

// The open-receivables window around the panel (its nearest such parent); null when the panel is
// not placed in one.
ArquivoRetornoHospede *HospedeRecebimentoAbertoLocalizar(QWidget *painel);
