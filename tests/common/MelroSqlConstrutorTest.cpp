/*
 * Checks the SQL text that TMelroSqlConstrutor assembles from separate SELECT, FROM, WHERE and
 * ORDER BY pieces, kept apart for Firebird and MySQL. Queries are added to a list and joined by
 * union, with one ORDER BY shared by the whole statement. The result is returned as a string,
 * split into preview lines or written to the command text of an attached ClientDataSet. Expected
 * strings are compared exactly, blanks and line ends included.
 */
#include "common/MelroSqlConstrutor.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// Two searches of the same columns over two tables, ordered by name in both dialects.
void duasConsultas(TMelroSqlConstrutor &msc)
{
    // This query is filled completely before Add is called again, so the reference is not used
    // after the list grows.
    TQuery &outros = msc.Querys().Add();
    outros.Select_Firebird() << "SELECT ID, NOMERAZAO";
    outros.From_Firebird() << "FROM OUTROS";
    outros.Select_MySQL() << "SELECT id, nomerazao";
    outros.From_MySQL() << "FROM outros";
    TQuery &corretores = msc.Querys().Add();
    corretores.Select_Firebird() << "SELECT ID, NOMERAZAO";
    corretores.From_Firebird() << "FROM CORRETORS";
    corretores.Select_MySQL() << "SELECT id, nomerazao";
    corretores.From_MySQL() << "FROM corretors";
    msc.OrderBy_Firebird() << "ORDER BY NOMERAZAO";
    msc.OrderBy_MySQL() << "ORDER BY nomerazao";
}

TEST(MelroSqlConstrutor, TwoQueriesJoinedByUnionThenTheOrderBy)
{
    TMelroSqlConstrutor msc;
    duasConsultas(msc);
    // Each added line ends in CRLF and each following part starts with a blank. The two blanks
    // before ORDER BY stand on either side of the empty WHERE.
    EXPECT_EQ(msc.GerarSQL(TDatabaseServer::dsFirebird),
              "SELECT ID, NOMERAZAO\r\n FROM OUTROS\r\n \r\n union \r\n"
              "SELECT ID, NOMERAZAO\r\n FROM CORRETORS\r\n  ORDER BY NOMERAZAO\r\n");
    EXPECT_EQ(msc.GerarSQL(TDatabaseServer::dsMySQL),
              "SELECT id, nomerazao\r\n FROM outros\r\n \r\n union \r\n"
              "SELECT id, nomerazao\r\n FROM corretors\r\n  ORDER BY nomerazao\r\n");
}

TEST(MelroSqlConstrutor, TheBlankBeforeAnEmptyOrderByStays)
{
    TMelroSqlConstrutor msc;
    TQuery &q = msc.Querys().Add();
    q.Select_Firebird() << "SELECT *" << "  , 1 AS UM";
    q.From_Firebird() << "FROM IMOVELS";
    EXPECT_EQ(msc.GerarSQL(TDatabaseServer::dsFirebird), "SELECT *\r\n  , 1 AS UM\r\n FROM IMOVELS\r\n  ");
}

TEST(MelroSqlConstrutor, ConditionsOfEachDialectTheFirstOperatorIgnored)
{
    TMelroSqlConstrutor msc;
    TQuery &q = msc.Querys().Add();
    // The operator belongs in front of its own condition, so the first one has nothing to join and
    // its AND is dropped.
    q.Where_MySQL().Add("a = 1", "AND");
    q.Where_MySQL().Add("b = 2", "OR");
    EXPECT_EQ(msc.GerarSQLWhere(0, TDatabaseServer::dsMySQL), "WHERE a = 1 OR b = 2");
    EXPECT_EQ(msc.GerarSQLWhere(0, TDatabaseServer::dsFirebird), "");

    q.Where_Firebird().Add("STATUS = :STATUS", "OR");
    // Insert returns the new first element to be filled. The old first condition moves to second
    // place, and its OR, ignored until now, appears in the text.
    q.Where_Firebird().Insert(0) = TCondition{"ID > :ID", "AND"};
    EXPECT_EQ(msc.GerarSQLWhere(0, TDatabaseServer::dsFirebird), "WHERE ID > :ID OR STATUS = :STATUS");
    q.Select_Firebird() << "SELECT ID";
    q.From_Firebird() << "FROM LOCACAOS";
    // The WHERE text has no line end of its own, so the statement closes with just the blank that
    // precedes the missing ORDER BY.
    EXPECT_EQ(msc.GerarSQL(TDatabaseServer::dsFirebird),
              "SELECT ID\r\n FROM LOCACAOS\r\n WHERE ID > :ID OR STATUS = :STATUS ");
    q.Where_Firebird().Clear();
    EXPECT_EQ(msc.GerarSQLWhere(0, TDatabaseServer::dsFirebird), "");
}

TEST(MelroSqlConstrutor, OneQueryAloneTakesTheOrderByOfItsDialect)
{
    TMelroSqlConstrutor msc;
    duasConsultas(msc);
    ClientDataSet cds;
    msc.setDataSet(&cds);
    msc.SQLAtribuir_Firebird(0);
    EXPECT_EQ(cds.commandText(), "SELECT ID, NOMERAZAO\r\n FROM OUTROS\r\n  ORDER BY NOMERAZAO\r\n");
    msc.SQLAtribuir_MySQL(1);
    EXPECT_EQ(cds.commandText(), "SELECT id, nomerazao\r\n FROM corretors\r\n  ORDER BY nomerazao\r\n");
    // Query numbers start at zero; -1 stands for the whole union, the same text GerarSQL returns.
    msc.SQLAtribuir_MySQL(-1);
    EXPECT_EQ(cds.commandText(), msc.GerarSQL(TDatabaseServer::dsMySQL));
}

TEST(MelroSqlConstrutor, AQueryNumberOutOfRangeWritesNothing)
{
    TMelroSqlConstrutor msc;
    duasConsultas(msc);
    ClientDataSet cds;
    cds.setCommandText("SELECT 1");
    msc.setDataSet(&cds);
    // Two queries make 0 and 1 the valid numbers, so 2 is the first one refused. The error must
    // come before the data set is touched, which the unchanged command text shows.
    EXPECT_THROW(msc.SQLAtribuir_Firebird(2), AppError);
    EXPECT_EQ(cds.commandText(), "SELECT 1");
    EXPECT_THROW(msc.GerarSQLWhere(5, TDatabaseServer::dsMySQL), AppError);
}

TEST(MelroSqlConstrutor, WithoutADataSetNothingIsWritten)
{
    TMelroSqlConstrutor msc;
    duasConsultas(msc);
    EXPECT_NO_THROW(msc.SQLAtribuir_Firebird(-1));
}

TEST(MelroSqlConstrutor, PreviewIsTheStatementAsLines)
{
    TMelroSqlConstrutor msc;
    duasConsultas(msc);
    // The lone blank is the line where the first query's WHERE would stand. The final CRLF adds no
    // empty entry to the list.
    EXPECT_EQ(msc.SQLPreview_Firebird(),
              (QStringList{"SELECT ID, NOMERAZAO", " FROM OUTROS", " ", " union ", "SELECT ID, NOMERAZAO",
                           " FROM CORRETORS", "  ORDER BY NOMERAZAO"}));
}

} // namespace
