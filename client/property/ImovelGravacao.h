#pragma once

#include "client/property/ImovelValidacao.h"

#include <QString>
#include <functional>

class ClientDataSet;
class ModulosCliente;
class TException;
class TSM;
class TUtils;

// Saving and deleting a property: the confirmed save (question, checks, questions), the property
// and its sub-records in one server transaction, then its pictures, and the deletion. The form
// hands in what belongs to the screen (its unbound address, "Novo", the page to show); the rest is
// here so that it is tested without a window.
class ImovelGravacao {
public:
    ImovelGravacao(TSM &sm, ModulosCliente &modulos, TUtils &utils, TException &excecao);

    ClientDataSet &imovel;
    ClientDataSet &partilhas;
    ClientDataSet &comissoes;
    ClientDataSet &caracteristicas;
    ClientDataSet &anuncios;
    ClientDataSet &destaques;
    ClientDataSet &multimidia; // the stored rows
    ClientDataSet &trabalho;   // the working copy of the pictures

    // The screen's part. EnderecoCopiar writes the unbound address edits into the record (TIPOENDERECO,
    // ENDERECO, NUMERO, COMPLEMENTO, CEP); Novo starts a new record as the button does;
    // Interessados looks for leads; ImovelCarregar shows that property loaded alone.
    std::function<void()> EnderecoCopiar;
    std::function<void()> Novo;
    std::function<void()> Interessados;
    std::function<void(qint32 id)> ImovelCarregar;
    std::function<void()> AposGravar;
    // The address typed (for the duplicate check) and where a refusal puts the focus.
    std::function<void(ImovelValidacao &)> ValidacaoPreparar;
    // The map's coordinates question; true stops the save (the media pages answer it).
    std::function<bool()> CoordenadasPerguntar;
    // A property shown read-only (a partner network's, another broker's listing): never saved, its
    // changes dropped.
    std::function<bool()> SomenteLeitura;
    // The pictures' progress: row n of count ("Enviando foto n de N").
    std::function<void(int linha, int total)> Progresso;
    // Each picture whose bytes went to the server, by the row's id.
    std::function<void(qint32 id)> ImagemEnviada;

    // The concluded features panel rebuilt the selections: the saved ones go before they are inserted again.
    bool caracteristicasRefeitas = false;
    // The id the last save gave or kept (the current-property id).
    qint32 ImovelAtualId = 0;

    void ConfimarGravar(bool CruzarPerfil);
    // The checks with the server's answers, the settings and the screen's part they need.
    ImovelValidacao Validacao();
    void Validar();
    // The property and its sub-records, inside the caller's server transaction; the property's id.
    qint32 Gravar();
    // The pictures of the working copy, each row with its changed picture in a transaction of its own.
    void FotosEnviar();
    void Excluir();

    // The save button: look for interested leads when the profile changed or the property is new.
    bool PerfilAlterado() const;

private:
    void aplicar(ClientDataSet &dataSet);
    void emTransacao(const std::function<void()> &trabalho);
    [[noreturn]] void erroMostrar(const QString &mensagem);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    TUtils &m_utils;
    TException &m_excecao;
};
