/*
 * Builds the contacts form on RegistroPessoa from its own definition, creating the widgets before
 * ligar() runs.
 */
#include "client/people/Outros.h"

#include "ui_Outros.h"
#include "client/people/PessoaDefinicao.h"

TfrmOutros::TfrmOutros(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroPessoa(sm, modulos, PessoasDefinicoes::Outros(), parent), m_ui(std::make_unique<Ui::TfrmOutros>())
{
    m_ui->setupUi(this);
    ligar();
}

// The Ui type is complete here, as unique_ptr's deletion requires.
TfrmOutros::~TfrmOutros() = default;

void TfrmOutros::depoisAtivar()
{
    Cadastro.ExisteAnotacao();
}
