#pragma once

class ClientDataSet;

// A new record's defaults are the form's, not the user's input: a record holding nothing else has
// nothing to save, and leaving it (another "Novo", a move, closing) asks no question.

// The values of the record being inserted are its defaults (nothing outside an insert).
void RegistroNovoPadroesDefinir(ClientDataSet &dataSet);
// True while the record being inserted holds exactly the defaults given to it.
bool RegistroNovoSoPadroes(const ClientDataSet &dataSet);
