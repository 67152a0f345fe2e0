/*
 * Turns errors into messages for the user through one current translator, held in a file-wide
 * pointer that forms set when they load or act. Errors arrive by two paths: the reconcile handler
 * set in Carregar brings the engine's code, while the handler set in Instalar has only the message
 * and the exception type. Both end in TrataErros, which returns false once it has dealt with the
 * error. On true, the reconcile path throws an AppError and the application handler writes the log
 * and shows the raw message.
 */
#include "client/forms/Exception.h"

#include "client/forms/Utils.h"
#include "client/shell/Globais.h"
#include "common/Mensagens.h"
#include "common/Processos.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ReconexaoArquivo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

namespace {

// Not owned: it points at a translator that belongs to a form, and the destructor clears it.
TException *atual = nullptr;

const QString Verifique = QStringLiteral("\r\nPor favor, verifique para continuar...");

enum class Categoria { Nenhuma, Duplicado, Bloqueio, EsperaBloqueio, Validacao, SemPadrao, Indisponivel, CaminhoInvalido, Recusada, BancoPerdido };

bool mysql()
{
    return Globais().BancoDadosTipo == QLatin1String("MySQL");
}

// The engines' codes of the cases the translator knows.
Categoria categoria(qint64 codigo)
{
    // Without an engine code, only the text of the message can identify the error.
    if (codigo == 0)
        return Categoria::Nenhuma;
    if (mysql()) {
        switch (codigo) {
        case 1062: return Categoria::Duplicado;
        case 1213: return Categoria::Bloqueio;
        case 1205: return Categoria::EsperaBloqueio;
        case 1048: return Categoria::Validacao;
        case 1364: return Categoria::SemPadrao;
        case 1049: return Categoria::CaminhoInvalido;
        case 2002: case 2003: case 1045: return Categoria::Recusada;
        case 2006: case 2013: return Categoria::BancoPerdido;
        default: return Categoria::Nenhuma;
        }
    }
    switch (codigo) {
    case -803: return Categoria::Duplicado;
    case -901: case -913: return Categoria::Bloqueio;
    case -625: return Categoria::Validacao;
    case -904: return Categoria::Indisponivel;
    case -902: case -922: return Categoria::CaminhoInvalido;
    default: return Categoria::Nenhuma;
    }
}

// The column a validation error names: Firebird quotes it after "validation error for column",
// MariaDB after "Column" or "Field".
QString colunaDe(const QString &mensagem)
{
    // The optional group skips a quoted table name: column "CLIENTE"."NOME" yields NOME, and so
    // does a bare NOME.
    static const QRegularExpression firebird(QStringLiteral("validation error for column \"?(?:[^\"]*\"\\.\"?)?([A-Za-z0-9_$]+)\"?"));
    static const QRegularExpression maria(QStringLiteral("(?:Column|Field) '([^']+)'"));
    QRegularExpressionMatch m = firebird.match(mensagem);
    if (m.hasMatch())
        return m.captured(1);
    m = maria.match(mensagem);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString titulo()
{
    return MensagemTitulo();
}

} // namespace

TException::TException() = default;

TException::~TException()
{
    // A translator that is no longer the current one must not clear its successor; the earlier one
    // is not restored.
    if (atual == this)
        atual = nullptr;
}

bool TException::Executar(const std::function<void()> &trabalho)
{
    // Set before the work runs, so that an error raised in it finds this form's translator in the
    // handler of Instalar.
    ExceptionAtualDefinir(this);
    return ActionGuard::run(trabalho);
}

TException *TException::ExceptionAtual()
{
    return atual;
}

void TException::ExceptionAtualDefinir(TException *novo)
{
    atual = novo;
}

// DataSetTela must be set before this call, otherwise no reconcile handler is installed and only
// the current translator changes.
void TException::Carregar()
{
    atual = this;
    if (DataSetTela) {
        DataSetTela->onReconcileError = [this](ClientDataSet &, const ReconcileError &erro) {
            // The translator current at the time of the error is asked, which may belong to
            // another form than the one that loaded the data set.
            TException *tradutor = atual ? atual : this;
            // Unhandled, the error goes on as an AppError with the message alone; the native code
            // is not passed along.
            if (tradutor->TrataErros(ErroTraduzir{erro.message, erro.nativeCode}))
                throw AppError(erro.message);
        };
    }
}

QWidget *TException::controle(const QString &campo) const
{
    // Without the ControleDoCampo callback no control is found, and focar then does nothing.
    return ControleDoCampo ? ControleDoCampo(campo) : nullptr;
}

void TException::focar(const QString &campo) const
{
    if (QWidget *w = controle(campo))
        w->setFocus();
}

// Takes the data set back to where it was before a refused change. An open edit or insert is
// cancelled first, then the pending updates are dropped, and last the cursor returns to the row
// whose Chave field holds ChaveValor, which must therefore be kept current: with ID and 7, the row
// where ID is 7.
void TException::voltarAoRegistro(ClientDataSet &ds) const
{
    if (!ds.isActive())
        return;
    if (ds.state() != ClientDataSet::State::Browse)
        ds.cancel();
    ds.cancelUpdates();
    ds.locate(Chave, {ChaveValor});
}

bool TException::TrataErros(const ErroTraduzir &Erro)
{
    // A disabled translator handles nothing, so each error goes back to the caller.
    if (!ExceptionHabilitado)
        return true;
    const QString &m = Erro.mensagem;
    const Categoria c = categoria(Erro.codigo);

    // The connection to the server is gone: the re-login token is kept and the program starts again.
    if (Erro.conexaoPerdida && (titulo() == QLatin1String("Torvanell Tavrel") || titulo() == QLatin1String("Torvanell Fendalio"))) {
        // Gravar runs ahead of the restart, as nothing after Reiniciar or AplicacaoReiniciar is
        // sure to run.
        try {
            ReconexaoArquivo::Gravar(PastaReconexao.isEmpty() ? QCoreApplication::applicationDirPath() : PastaReconexao,
                                     Globais().TokenReconexao);
        } catch (const AppError &) {
            // Without the file the user logs in by hand: the restart must still happen.
        }
        if (Reiniciar)
            Reiniciar();
        else
            AplicacaoReiniciar();
        // Counts as handled although no message was shown.
        return false;
    }

    bool resultado = true;
    // From here on the result turns false only through this lambda, so an error is handled exactly
    // when a message was shown.
    const auto mostrar = [&](const QString &texto) {
        MensagemInformacao(texto);
        resultado = false;
    };
    const QString obrigatorio = QStringLiteral("É obrigatório o total preenchimento deste campo.\r\nValor nulo, em branco ou inválido.") + Verifique;

    if (m.contains(QLatin1String("database")) && m.contains(QLatin1String("shutdown"))) {
        mostrar(QStringLiteral("Atencão, o seu banco de dados está off-line.\r\nIsto pode ocorrer quando o banco está em manutenção ou em processo de backup.\r\nPor favor, aguarde e acesse daqui alguns minutos."));
        return resultado;
    }
    // Returns before the foreign key loop and the later Duplicado branch, which therefore serves
    // the Firebird code alone.
    if (c == Categoria::Duplicado && mysql()) {
        mostrar(QStringLiteral("Este nome já está cadastrado.") + Verifique);
        return resultado;
    }

    // A record in use by another screen: named by its reference; the tests below still run.
    for (int i = 0; i < ForeignKeyNome.size(); ++i) {
        // The two lists run in parallel: entry i of ForeignKeyNome is the constraint to look for,
        // ignoring case, and entry i of ForeignKeyTela the screen to name. The first match ends
        // the loop, and value(i) gives an empty name if the second list is shorter.
        if (!m.toLower().contains(ForeignKeyNome.at(i).toLower()))
            continue;
        if (DataSetTela)
            voltarAoRegistro(*DataSetTela);
        mostrar(QStringLiteral("Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela '") + ForeignKeyTela.value(i)
                + QStringLiteral("'.") + Verifique);
        break;
    }

    // In this chain the first match wins, and tests on the text are mixed with tests on the
    // category, so moving a branch can change which message appears.
    if (m.contains(QLatin1String("FK1CADASTROUSUARIOS"))) {
        if (DataSetTela)
            voltarAoRegistro(*DataSetTela);
        mostrar(QStringLiteral("Não é possível apagar este registro!\r\nEste usuário está logado no sistema.\r\nPor favor, entre com outro usuário para continuar..."));
    } else if (m.contains(QStringLiteral("Não é permitido alterar uma conta 'Quitada'!"))) {
        mostrar(QStringLiteral("Ocorreu um erro ao atualizar o recebimento e/ou pagamento!\r\nAtenção: isto geralmente ocorre quando:\r\n\r\nO repasse está quitado e o aluguel está em aberto.") + Verifique);
    } else if (m.contains(QStringLiteral("Não é permitido apagar uma conta 'Quitada'!"))) {
        // When both pointers hold the same data set, the screen edits the entries themselves;
        // otherwise the refusal concerns a document that owns instalments, and the screen's own
        // data set is restored.
        if (DataSetTela && DataSetTela == DataSetLancamento) {
            voltarAoRegistro(*DataSetLancamento);
            mostrar(QStringLiteral("Não é permitido apagar uma conta 'Quitada'\r\nou com Parcela(s) 'Quitada(s)'!"));
        } else {
            if (DataSetTela)
                voltarAoRegistro(*DataSetTela);
            mostrar(QStringLiteral("Não é permitido modificar/remover este Documento!\r\nEste documento contém Parcela(s) 'Quitada(s)'!"));
        }
    } else if (c == Categoria::BancoPerdido) {
        // The server lost its database: this program cannot go on (only this process ends).
        mostrar(QStringLiteral("A T E N Ç Ã O: A conexão com o banco de dados foi perdida.\r\rIsso ocorre quando:\r\r1º Está se atualizando o ") + titulo()
                + QStringLiteral(".\r2º Desliga-se o servidor.\r\rO ") + titulo()
                + QStringLiteral(" será fechado agora.\r\rAguarde alguns minutos, e tente fazer o login novamente..."));
        // An Encerrar that returns lets the function finish with false. std::exit does not unwind
        // the stack, so local objects of the callers are not destroyed.
        if (Encerrar)
            Encerrar();
        else
            std::exit(1);
    } else if (c == Categoria::Bloqueio) {
        mostrar(QStringLiteral("Este registro ou relacionados a este estão sendo alterados por outro usuário no momento!\r\nPara sua segurança, todas as alterações serão desfeitas.\r\nPor favor, tente novamente mais tarde..."));
        // The user's changes are dropped before refresh, which comes last to read the rows again.
        // Unlike voltarAoRegistro, this does not look for the record by its key.
        if (DataSetTela && DataSetTela->isActive()) {
            if (DataSetTela->state() != ClientDataSet::State::Browse)
                DataSetTela->cancel();
            DataSetTela->cancelUpdates();
            DataSetTela->refresh();
        }
    } else if (c == Categoria::Duplicado) {
        // The key field tells which screen is open and so which wording fits; the login case is
        // known by its index name in the message.
        if (Chave == QLatin1String("CHVPRODUTOSERVICO"))
            mostrar(QStringLiteral("Já foi cadastrado um produto com este código!") + Verifique);
        else if (Chave == QLatin1String("LOCACAO_EVENTO_ID"))
            mostrar(QStringLiteral("Já existe um evento com este 'Nome e/ou Código'!") + Verifique);
        else if (m.contains(QLatin1String("USUARIO1IDX")))
            mostrar(QStringLiteral("Já existe um usuário com este login.") + Verifique);
        else
            mostrar(QStringLiteral("Este Nome, já está Cadastrado!") + Verifique);
    } else if (c == Categoria::Indisponivel) {
        mostrar(QStringLiteral("O Servidor de Banco de Dados Firebird, não foi inicializado.") + Verifique);
    } else if (c == Categoria::CaminhoInvalido) {
        mostrar(QStringLiteral("O Caminho do Banco de Dados está incorreto ou o arquivo é inválido.") + Verifique);
    } else if (m.contains(QStringLiteral("não é um arquivo de retorno de cobrança com layout"))
               || m.contains(QLatin1String("Tamanho de registro diferente de 400 bytes"))) {
        mostrar(QStringLiteral("O arquivo de retorno não é válido.\r\nO Tavrel somente aceitará arquivos de retorno no formato CNAB400.") + Verifique);
    } else if (c == Categoria::Validacao || c == Categoria::SemPadrao) {
        // The column's field of the screen (of the instalments when the screen's lacks it).
        const QString coluna = colunaDe(m);
        ClientDataSet *ds = DataSetLancamento ? DataSetLancamento.data() : DataSetTela.data();
        // DataSetLancamento is preferred when set. The instalments are tried only if the chosen
        // data set exists but lacks the column.
        if (ds && ds->fieldIndex(coluna) < 0 && DataSetLancamentoDet)
            ds = DataSetLancamentoDet;
        // Used when no data set has the column: its name in capitals stands in for the label, and
        // the value stays empty.
        QString rotulo = coluna.toUpper();
        QString valor;
        if (ds && ds->fieldIndex(coluna) >= 0) {
            rotulo = ds->fieldByName(coluna).label();
            valor = ds->value(coluna).toString();
        }
        // Here the column was given no value at all, so a blank is shown instead of whatever the
        // data set holds.
        if (c == Categoria::SemPadrao)
            valor = QStringLiteral(" ");
        mostrar(QStringLiteral("O valor '") + valor + QStringLiteral("' inserido no campo '") + rotulo + QStringLiteral("' não é válido!\r\nValor nulo, em branco ou inválido.")
                + Verifique);
        focar(coluna);
    } else if (c == Categoria::Recusada) {
        mostrar(QStringLiteral("Não foi possível conectar ao servidor.\r\rIsso ocorre quando:\r\r1º Não há conexão com a Internet.\r2º Seu banco de dados está em processo de manutenção.\r\rPor gentileza, tente logar novamente dentro de alguns minutos."));
    } else if (c == Categoria::EsperaBloqueio) {
        mostrar(QStringLiteral("Ocorreu um erro ao tentar gravar/inserir os dados.\r\nPor favor, tente novamente..."));
    } else if (m.contains(QStringLiteral("Remote error: Conta não encontrada!"))) {
        mostrar(QStringLiteral("Conta não encontrada!"));
    } else if (m.contains(QStringLiteral("Remote error: Ocorreu um erro ao obter os dados da sua conta"))) {
        mostrar(QStringLiteral("Ocorreu um erro ao obter os dados da sua conta. Tente novamente dentro de instantes."));
    }
    // Still true if no branch matched, which leaves the error to the caller.
    return resultado;
}

QStringList TException::LinhasIdentificacao()
{
    const QString versao = QCoreApplication::applicationVersion();
    TException *t = atual;
    // The log needs a line even before any form has loaded its settings, so the version alone
    // identifies the program then.
    if (!t || !t->DataSetConfiguracoes || !t->DataSetConfiguracoes->isActive())
        return {QStringLiteral("(Não configurado) = Versão do ") + titulo() + QStringLiteral(" - ") + versao};
    const ClientDataSet &c = *t->DataSetConfiguracoes;
    // A column absent from the settings gives an empty text, so writing the log does not depend on
    // it.
    const auto campo = [&](const char *nome) {
        return c.fieldIndex(QLatin1String(nome)) < 0 ? QString() : c.value(QLatin1String(nome)).toString();
    };
    return {QStringLiteral("Empresa =") + campo("EMPRESANOMERAZAO"), QStringLiteral("Telefone =") + campo("EMPRESATELEFONE1"),
            QStringLiteral("E-mail =") + campo("EMPRESAEMAIL"), QStringLiteral("Versão Banco de Dados =") + campo("VERSAOBANCODADOS"),
            QStringLiteral("Versão do Software =") + versao};
}

QString TException::ArquivoLog()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("erros.log"));
}

void TException::Instalar()
{
    ActionGuard::setErrorHandler([](const QString &mensagem) {
        // The code stays 0 on this path, so TrataErros can go only by the text and by
        // conexaoPerdida.
        ErroTraduzir erro{mensagem};
        // The message does not carry the type of the exception. Rethrowing it is how a
        // ConnectionError is told apart; any other type is swallowed, since its message is already
        // in hand.
        if (const std::exception_ptr e = ActionGuard::errorBeingHandled()) {
            try {
                std::rethrow_exception(e);
            } catch (const ConnectionError &) {
                erro.conexaoPerdida = true;
            } catch (...) {
            }
        }
        // A handled error is neither logged nor shown again. With no current translator, the error
        // goes straight to the log.
        if (TException *t = atual; t && !t->TrataErros(erro))
            return;
        // Not translated: shown as it is and kept, with who the agency is, for the support.
        QDir().mkpath(QFileInfo(ArquivoLog()).absolutePath());
        QFile log(ArquivoLog());
        // If the log cannot be opened the entry is skipped, and the dialog below still appears.
        if (log.open(QIODevice::Append | QIODevice::Text)) {
            QStringList linhas{QDateTime::currentDateTime().toString(Qt::ISODate), mensagem};
            linhas += LinhasIdentificacao();
            log.write((linhas.join(QLatin1Char('\n')) + QStringLiteral("\n\n")).toUtf8());
        }
        Prompts::error(mensagem);
    });
}

void TException::Ligar(TUtils &utils, ClientDataSet &dataSetTela)
{
    DataSetTela = &dataSetTela;
    DataSetConfiguracoes = utils.DataSetConfiguracoes;
    DataSetUsuario = utils.DataSetUsuario;
    Utils = &utils;
    // Comes last, because Carregar installs its handler on the DataSetTela set above.
    Carregar();
}
