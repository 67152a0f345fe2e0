#pragma once

#include <QStringList>

class ClientDataSet;
class QWidget;

// When an instalment has more than one payout (several owners, or beneficiaries), the user picks the
// one to open: a small modal list over the payouts data set, with its columns and widths given as
// DataGrid takes them ("CAMPO=Título", "CAMPO=largura") and the deal named in its text ("esta venda").
// True when a row was picked (the data set stands on it); false after Cancel or Esc.
bool RepasseEscolher(ClientDataSet &repasses, QWidget *pai, const QString &negocio, const QStringList &colunas,
                     const QStringList &larguras);
