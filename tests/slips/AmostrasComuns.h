#pragma once

#include "slips/cbTipos.h"

#include <QStringView>

class TcbContaBancaria;
class TcbEndereco;
class TcbPessoa;

// The parts of a sample title that every bank's test fills with its own values: each call sets all
// the fields it names, so a sample reads as one line per person, address and account.

// A payer or assignor: kind of registration, its number and the name.
void PreencherPessoa(TcbPessoa &pessoa, TTipoInscricao tipo, QStringView documento, QStringView nome);

void PreencherEndereco(TcbEndereco &endereco, QStringView rua, QStringView numero, QStringView complemento,
                       QStringView bairro, QStringView cidade, QStringView estado, QStringView cep);

// The bank's code (as the slip configuration gives it, "85" or "085"), agency and account with their digits.
void PreencherConta(TcbContaBancaria &conta, QStringView banco, QStringView agencia, QStringView digitoAgencia,
                    QStringView numero, QStringView digitoConta);
