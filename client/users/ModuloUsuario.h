#pragma once

#include "common/MelroSqlConstrutor.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/dataset/ClientDataSet.h"
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;
class TException;
class TSM;

enum class TUsuarioTipo { taUsuario, taGrupo };

// The users screen's work: the user and group lists, the rights rows of one user or one group,
// new, save and delete of the page in front (0 users, 1 groups), the exit check and the usage-log
// query. The form hands it its controls and data sets; it owns none of them.
//
// Passwords go to the server only to be stored (the server keeps their hash): the password edit
// starts empty, an empty edit keeps the stored password and the rule applies to a typed one.
class TUsuario {
public:
    TUsuario();

    QPointer<QTabWidget> OfficePager;
    QPointer<QComboBox> ComboBoxOcorrencia;
    QPointer<QComboBox> ComboBoxTela;
    QPointer<QComboBox> ComboBoxTema;
    QPointer<QComboBox> ComboBoxUsuario;
    QIcon ImageUsuario;
    QIcon ImageGrupo;
    QPointer<QWidget> PanelUsuario;
    QPointer<QWidget> PanelGrupo;
    QPointer<QWidget> PanelBloquearDadosUsuario;
    TException *Exception = nullptr;
    TSM *ConexaoBD = nullptr;
    QPointer<ClientDataSet> DataSetUsuario;
    QPointer<ClientDataSet> DataSetUsuarioGrupo;
    QPointer<ClientDataSet> DataSetUsuarioTela;
    QPointer<ClientDataSet> DataSetUsuarioPermissao;
    // The logged-in user's row (the permission gate's): who saving oneself restarts for.
    QPointer<ClientDataSet> DataSetUsuarioLogado;
    QPointer<QLabel> LabelNomeGrupo;
    QPointer<QListWidget> ListaUsuario;
    QPointer<QListWidget> ListaGrupo;
    QPointer<QLineEdit> EditGrupo;
    QPointer<QLineEdit> EditSenha;
    QPointer<QCheckBox> CheckBoxExibirInativo;
    QPointer<ClientDataSet> DataSetConfiguracao;
    QPointer<ClientDataSet> DataSetUsuarioLog;
    QPointer<QWidget> PanelProgresso;
    TMelroSqlConstrutor QscUsuarioLog;
    std::function<void(TUsuario &)> OnBeforeGravarUsuario;
    // Starts the program again (tests put their own).
    std::function<void()> Reiniciar;

    // The settings document a new user starts with.
    static const QString ConfiguracoesPadrao;
    // The five rights of a rights row.
    static const QStringList Direitos;

    void BloquearPagina(bool Desbloqueia);
    void VerificarModificarUsuario();
    void VerificarModificarGrupo();
    void AbrirPermissao(TUsuarioTipo Tipo, const QVariant &Chave);
    void AbrirPermissaoUsuario();
    void AbrirPermissaoGrupo();
    static bool ValidarSenha(const QString &Senha);
    void Novo();
    void Salvar();
    void SalvarUsuario();
    void SalvarGrupo();
    void Excluir();
    bool VerificarSair();
    void ConfigurarPagina();
    // A click on a right: "Sim" becomes "Não", anything else "Sim".
    void GradePreencher(const QString &Campo);
    // The space bar sets the whole row (cleared when "Exclusão" is "Sim", else granted); Ctrl+Delete
    // never deletes a row. True when the key was taken.
    bool ConfigurarPermissoesGrade(int Key, Qt::KeyboardModifiers Shift);
    void LogSalvar();
    // Usuario as the user selector shows it ("LOGIN, Nome" or "(Todos)").
    void LogAtualizar(const QString &Usuario, const QString &Ocorrencia, const QString &Tela, const QString &Registro);

private:
    int pagina() const;
    QString temaNome() const;
    void gravarNovo(ClientDataSet &permissoes, const QString &coluna, qint32 chave, const QString &valorDireitos);
    void reiniciarSeLogado(bool grupo, const QVariant &id);
    QVariant logado(const QString &campo) const;
    void tradutorEm(ClientDataSet &dataSet);
};
