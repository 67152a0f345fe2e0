#pragma once

class ClientDataSet;
class QWidget;

// When a rent has more than one payout (several owners, or beneficiaries), the user picks the one
// to open: a small modal list over the payouts data set. True when a row was picked (the data set
// stands on it); false after Cancel or Esc.
bool RepasseEscolher(ClientDataSet &repasses, QWidget *pai);
