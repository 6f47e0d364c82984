// The database server as several desks use it: the connection setting, faults of the connection,
// a database the program did not make, and units of work that span statements.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "PostgresMessage.h"
#include "ca/db/DatabaseTarget.h"
#include "ca/db/DbError.h"
#include "ca/db/ServerProbe.h"
#include "ca/db/TADOQuery.h"
#include "ca/db/TDM.h"
#include "ca/db/Transaction.h"
#include "ca/db/testing/TestDatabase.h"
#include "ca/util/IniFile.h"

using ca::db::DbError;
using ca::db::TADOQuery;
using ca::db::TDM;
namespace testing_db = ca::db::testing;

namespace {

std::string scalar(TDM& dm, const std::string& sql) {
    TADOQuery q(dm);
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0).AsString();
}

void exec(TDM& dm, const std::string& sql) {
    TADOQuery q(dm);
    q.SetSQL(sql);
    q.ExecSQL();
}

// The text of the DbError the statement throws; empty when it runs.
std::string failure(TDM& dm, const std::string& sql) {
    try {
        TADOQuery q(dm);
        q.SetSQL(sql);
        int changed = 0;
        q.OpenOrExec(changed);
    } catch (const DbError& e) {
        return e.what();
    }
    return {};
}

// What libpq reads as a connection string, and a bare host name or address, name a server (never
// a file of that name); a path naming a file is a file. The host form becomes "host=<name>".
TEST(ServerTarget, ConnectionTextsNameAServerAndFileNamesDoNot) {
    const std::filesystem::path existing =
        std::filesystem::temp_directory_path() / ("ca_target_" + std::to_string(::getpid()));
    std::ofstream(existing) << "x";
    struct Case {
        std::string target;
        const char* server;  // the connection string, nullptr for a file
    };
    const Case cases[] = {
        {"host=/tmp/x port=5432 dbname=ca", "host=/tmp/x port=5432 dbname=ca"},
        {"dbname=customs", "dbname=customs"},
        {"postgresql://clerk@localhost/ca", "postgresql://clerk@localhost/ca"},
        {"postgres://localhost", "postgres://localhost"},
        {"port=5433 host=127.0.0.1", "port=5433 host=127.0.0.1"},
        {"service=office", "service=office"},
        {"host = /tmp/x dbname = customs user = clerk password = a",
         "host = /tmp/x dbname = customs user = clerk password = a"},
        {"port=5439 user=clerk password=x", "port=5439 user=clerk password=x"},
        {"  user='cl erk' host=localhost", "user='cl erk' host=localhost"},
        {"host=127.0.0.1;port=5432;password=x", "host=127.0.0.1;port=5432;password=x"},
        {"127.0.0.1", "host=127.0.0.1"},
        {"::1", "host=::1"},
        {"[::1]", "host=::1"},  // brackets as an address writes them; libpq takes the bare form
        {"localhost", "host=localhost"},
        {"DB.sqlite", nullptr},
        {"customs.db", nullptr},
        {":memory:", nullptr},
        {"/data/host=1/DB.sqlite", nullptr},
        {"C:\\数据\\DB.sqlite", nullptr},
        {"./localhost", nullptr},
        {"xhost=a", nullptr},
        {"", nullptr},
        {"数据库", nullptr},
        {existing.string(), nullptr},
        {existing.filename().string(), nullptr},
    };
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(existing.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(ca::db::IsServerTarget(c.target), c.server != nullptr);
        if (c.server) {
            EXPECT_EQ(ca::db::ServerConnectionString(c.target), c.server);
        }
    }
    std::filesystem::current_path(old);
    std::filesystem::remove(existing);
}

// Every form a password can take in a target is hidden wherever the target's text is shown.
TEST(ServerTarget, PasswordsAreHiddenInEveryForm) {
    struct Case {
        const char* target;
        std::vector<const char*> secrets;  // none may be left in the shown text
    };
    const Case cases[] = {
        {"host=localhost password=Geheim123 dbname=ca", {"Geheim123"}},
        {"host=localhost password = 'Ge heim\\'123' dbname=ca", {"Ge heim", "heim", "'123"}},
        {"host=localhost password=Ge heim123 dbname=ca", {"Ge", "heim123"}},
        {"host=localhost dbname=ca password=Ge heim123", {"Ge", "heim123"}},
        {"host=127.0.0.1;port=5432;Password=Geheim123;user=clerk", {"Geheim123"}},
        {"Server=127.0.0.1;Pwd=Geheim123", {"Geheim123"}},
        {"postgresql://clerk:Geh%65im123@localhost/ca", {"Geh%65im123", "Geheim123"}},
        {"postgresql://clerk@localhost/ca?password=Geheim123&sslmode=disable", {"Geheim123"}},
        // An "@" in the password not written as %40: libpq takes "Pa55wd@127.0.0.1" for the host.
        {"postgresql://clerk3:Kl3rk@Pa55wd@127.0.0.1/ca", {"Kl3rk", "Pa55wd"}},
        {"Provider=SQLOLEDB;Password=Kl3rk-Pa55wd;Data Source=srv", {"Kl3rk-Pa55wd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string shown =
            ca::db::HidePasswords(std::string("无法连接“") + c.target + "”：" + c.target, c.target);
        for (const char* secret : c.secrets)
            EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
        EXPECT_NE(shown.find("******"), std::string::npos) << shown;
    }
    EXPECT_EQ(ca::db::HidePasswords("host=localhost user=clerk", "host=localhost user=clerk"),
              "host=localhost user=clerk");
}

// Texts that name neither a server nor a file are refused wherever they are given, before anything
// is opened or created, with a message that shows none of their values; a bare word that could only
// become a new file of that name is refused too.
TEST(ServerTarget, TextsThatNameNeitherAreRefusedWithoutTheirPasswords) {
    struct Case {
        const char* target;
        const char* message;  // part of the refusal; nullptr: not refused
    };
    const Case cases[] = {
        {"Provider=SQLOLEDB;Password=Kl3rk-Pa55wd;Data Source=srv;Initial Catalog=customs",
         "ADO/ODBC 形式的连接串（用分号分隔的“键=值”：Provider、Password、Data Source、Initial Catalog）"},
        {"Server=10.0.0.5;Uid=clerk;Pwd=Kl3rk-Pa55wd;", "ADO/ODBC 形式的连接串"},
        {"host=/tmp/x;port=1;password=Kl3rk-Pa55wd", "ADO/ODBC 形式的连接串"},
        {"postgresql://clerk3:Kl3rk@Pa55wd@127.0.0.1/ca", "用户名或密码中的 @ 必须写成 %40"},
        {"服务器", "“服务器”既不是已知的数据库服务器写法，也不是数据库文件名"},
        {"my_db", "既不是已知的数据库服务器写法"},
        {"postgresql://clerk3:Kl3rk%40Pa55wd@127.0.0.1/ca", nullptr},
        {"host=/tmp/x password=Kl3rk-Pa55wd", nullptr},
        {"dbserver", nullptr},
        {"[::1]", nullptr},
        {"DB.sqlite", nullptr},
        {"数据/DB.sqlite", nullptr},
        {"数据.sqlite", nullptr},
        {":memory:", nullptr},
        {"a;b.sqlite", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string why = ca::db::TargetRefusal(c.target);
        if (!c.message) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
        EXPECT_EQ(why.find("Pa55wd"), std::string::npos) << why;
        // The connection refuses it at its first statement, and makes no file.
        TDM dm(c.target);
        EXPECT_EQ(failure(dm, "select count(*) from DEP"), why);
        EXPECT_FALSE(dm.ADOConnection1.Connected());
        EXPECT_FALSE(std::filesystem::exists(c.target));
    }
}

TEST(ServerTarget, TheSettingChoosesTheServerAndItsAbsenceTheFile) {
    const auto file =
        std::filesystem::temp_directory_path() / ("ca_server_setting_" + std::to_string(::getpid()) + ".ini");
    struct Case {
        const char* value;  // nullptr: key absent
        const char* target;
    };
    const Case cases[] = {
        {nullptr, "DB.sqlite"},
        {"", "DB.sqlite"},
        {"   ", "DB.sqlite"},
        {"host=10.0.0.2 dbname=ca user=clerk", "host=10.0.0.2 dbname=ca user=clerk"},
        {" postgresql://clerk@db/ca ", "postgresql://clerk@db/ca"},
        {"dbserver", "host=dbserver"},  // a bare host name never becomes a file of that name
        // Refused as on the command line (the connection says why), never made a host name.
        {"Server=10.0.0.5;Uid=clerk;Pwd=x;", "Server=10.0.0.5;Uid=clerk;Pwd=x;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        std::filesystem::remove(file);
        ca::IniFile ini(file);
        ini.WriteString("程序默认数据", "主单延迟", "300");
        if (c.value) ini.WriteString("程序默认数据", "数据库服务器", c.value);
        EXPECT_EQ(ca::db::DatabaseTarget(ca::IniFile(file)), c.target);
    }
    std::filesystem::remove(file);
}

// The settings window shows the server setting with its password masked; what the administrator
// saves keeps the stored password wherever "******" still stands, and takes anything else as typed.
TEST(ServerTarget, TheMaskedSettingKeepsTheStoredPasswordWhereTheMaskStays) {
    struct Case {
        const char* stored;
        const char* masked;
        const char* edited;  // nullptr: the masked text saved unchanged
        std::optional<std::string> saved;
    };
    const Case cases[] = {
        {"host=db user=clerk password=Geheim123", "host=db user=clerk password=******", nullptr,
         "host=db user=clerk password=Geheim123"},
        {"host=db user=clerk password=Geheim123", nullptr, "host=db2 port=5433 user=clerk password=******",
         "host=db2 port=5433 user=clerk password=Geheim123"},
        {"host=db user=clerk password=Geheim123", nullptr, "host=db user=clerk password=neu",
         "host=db user=clerk password=neu"},
        {"host=db user=clerk password=Geheim123", nullptr, "host=db user=clerk", "host=db user=clerk"},
        {"host=db password='Ge heim' sslmode=require", "host=db password=****** sslmode=require",
         "host=db password=****** sslmode=verify-full", "host=db password='Ge heim' sslmode=verify-full"},
        {"postgresql://clerk:Ge%40heim@db/customs", "postgresql://clerk:******@db/customs",
         "postgresql://clerk:******@db2/customs", "postgresql://clerk:Ge%40heim@db2/customs"},
        {"host=db", "host=db", "host=db password=******", "host=db password=******"},
        {"host=db password=Geheim123", nullptr, "", ""},
        // Two different passwords: which one a remaining mask means cannot be told.
        {"host=db password=eins sslpassword=zwei", "host=db password=****** sslpassword=******",
         "host=db2 password=****** sslpassword=******", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string masked = ca::db::MaskedServerSetting(c.stored);
        if (c.masked) {
            EXPECT_EQ(masked, c.masked);
        }
        EXPECT_EQ(masked.find("Geheim123"), std::string::npos);
        EXPECT_EQ(ca::db::UnmaskedServerSetting(c.edited ? c.edited : masked, c.stored), c.saved);
    }
}

// libpq's texts for the failures of an encrypted connection, as a Windows desk meets them when the
// server or its certificate does not match the setting: each gets its reason in Chinese.
TEST(ServerTarget, EncryptedConnectionFailuresHaveTheirReasons) {
    const std::pair<const char*, const char*> cases[] = {
        {"connection to server at \"127.0.0.1\", port 5432 failed: server does not support SSL, but SSL was "
         "required\n",
         "服务器没有开启加密连接（SSL），而设置要求加密（sslmode）"},
        {"connection to server at \"127.0.0.1\", port 5432 failed: root certificate file \"C:\\x\\root.crt\" "
         "does not exist\nEither provide the file or change sslmode to disable server certificate "
         "verification.\n",
         "找不到验证服务器证书所需的根证书文件"},
        {"connection to server at \"127.0.0.1\", port 5432 failed: server certificate for \"localhost\" does "
         "not match host name \"db\"\n",
         "服务器证书上的名称与设置中的服务器地址不符"},
        {"connection to server at \"127.0.0.1\", port 5432 failed: SSL error: certificate verify failed\n",
         "服务器的证书无法用根证书验证"},
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  no pg_hba.conf entry for host "
         "\"127.0.0.1\", user \"clerk\", database \"customs\", no encryption\n",
         "服务器不接受这样的连接"},
    };
    for (const auto& [libpq, reason] : cases) {
        SCOPED_TRACE(libpq);
        EXPECT_EQ(ca::db::chineseConnectionMessage(libpq).rfind(reason, 0), 0u)
            << ca::db::chineseConnectionMessage(libpq);
    }
}

class Server : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing_db::testServer().empty()) GTEST_SKIP() << database.skipReason();
    }
    testing_db::TestDatabase database{testing_db::EngineKind::Postgres};
};

TEST_F(Server, WrongServerOrPasswordIsReportedAtTheFirstStatementNamingTheServerNotThePassword) {
    const std::string server = testing_db::testServer();
    struct Case {
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        {server + " dbname=no_such_database", "服务器上没有数据库“no_such_database”"},
        {server + " user=no_such_clerk password=Geheim123", "no_such_clerk"},
        {"host=/tmp/ca-no-such-folder port=1 dbname=ca password=Geheim123", "服务器没有运行"},
        // An unquoted password with a blank: libpq refuses the word after it.
        {server + " password=Ge heim Geheim123", "连接设置无法读取"},
        {server + " passwort=Geheim123", "连接设置中有无法识别的项“passwort”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        TDM dm(c.target);  // nothing happens before the first statement
        EXPECT_FALSE(dm.ADOConnection1.Connected());
        for (int attempt = 0; attempt < 2; ++attempt) {  // each statement tries again
            const std::string what = failure(dm, "select count(*) from DEP");
            EXPECT_NE(what.find("无法连接数据库服务器“"), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            EXPECT_EQ(what.find("Geheim123"), std::string::npos) << what;
            EXPECT_FALSE(dm.ADOConnection1.Connected());
        }
    }
}

TEST_F(Server, BrokenConnectionFailsTheStatementAndTheNextOneReconnects) {
    TDM dm(database.target());
    exec(dm, "insert into DEP (id,DEP_name)values(1,'报关部')");
    TADOQuery byId(dm);
    byId.SetSQL("select DEP_name from DEP where id=:id");
    byId.ParamByName("id").SetInteger(1);
    byId.Open();
    ASSERT_EQ(byId.FieldByName("DEP_name").AsString(), "报关部");

    // The server ends this desk's connection (as a restart of the server does); only this one, since
    // other tests use the same server at the same time.
    const std::string pid = scalar(dm, "select pg_backend_pid()");
    testing_db::runOnTestServer("SELECT pg_terminate_backend(" + pid + ", 10000)");
    const std::string what = failure(dm, "select count(*) from DEP");
    EXPECT_NE(what.find("与数据库服务器“"), std::string::npos) << what;
    EXPECT_NE(what.find("连接中断"), std::string::npos) << what;
    EXPECT_FALSE(dm.ADOConnection1.Connected());
    // What was stored stays; the kept statement works on the new connection.
    byId.Open();
    EXPECT_EQ(byId.FieldByName("DEP_name").AsString(), "报关部");
    EXPECT_EQ(scalar(dm, "select count(*) from func_desc"), "24");
}

// Inside a unit the connection is never opened again: the unit fails whole (the server undid it),
// no later statement of it runs on a new connection, keeping it fails, and only once it has ended
// does the next statement connect again.
TEST_F(Server, AConnectionLostInsideAUnitFailsTheWholeUnitAndNothingRunsOutsideIt) {
    TDM dm(database.target()), other(database.target());
    exec(dm, "insert into DEP (id,DEP_name)values(1,'a')");
    try {
        ca::db::Transaction unit(dm);
        exec(dm, "insert into DEP (id,DEP_name)values(2,'b')");
        testing_db::runOnTestServer("SELECT pg_terminate_backend(" + scalar(dm, "select pg_backend_pid()") +
                                    ", 10000)");
        const std::string lost = failure(dm, "insert into DEP (id,DEP_name)values(3,'c')");
        EXPECT_NE(lost.find("连接中断"), std::string::npos) << lost;
        EXPECT_NE(lost.find("事务没有完成，其中的改动都没有保存"), std::string::npos) << lost;
        EXPECT_EQ(lost.find("重新连接"), std::string::npos) << lost;
        // The rest of the unit is refused, not run on its own.
        EXPECT_NE(failure(dm, "insert into DEP (id,DEP_name)values(4,'d')").find("没有保存"),
                  std::string::npos);
        EXPECT_THROW(ca::db::Transaction inner(dm), ca::db::DbConnectionLost);
        EXPECT_THROW(unit.commit(), ca::db::DbConnectionLost);
    } catch (const DbError& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(scalar(other, "select count(*) from DEP"), "1");
    // A new statement, and a new unit, connect again.
    EXPECT_EQ(scalar(dm, "select count(*) from DEP"), "1");
    testing_db::runOnTestServer("SELECT pg_terminate_backend(" + scalar(dm, "select pg_backend_pid()") +
                                ", 10000)");
    {
        ca::db::Transaction unit(dm);  // its first statement finds the connection gone and starts anew
        exec(dm, "insert into DEP (id,DEP_name)values(5,'e')");
        unit.commit();
    }
    EXPECT_EQ(scalar(other, "select count(*) from DEP"), "2");
}

TEST_F(Server, ADatabaseOfAnotherShapeIsRefusedAndLeftAsItIs) {
    // The program's tables, made once.
    {
        TDM first(database.target());
        scalar(first, "select count(*) from DEP");
    }
    struct Case {
        const char* change;  // run on the server before a desk connects
        const char* message;
    };
    const Case cases[] = {
        {"ALTER TABLE loaddata DROP COLUMN goods", "数据表“LoadData”缺少字段“GOODS”"},
        {"UPDATE ca_schema SET version = 99", "格式版本是 99"},
        {"DROP TABLE ca_schema", "不是本程序建立的"},
    };
    const std::string schema = database.target().substr(database.target().find("search_path=") + 12);
    const std::string inSchema = "SET search_path = " + schema.substr(0, schema.find(',')) + ", public; ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        testing_db::runOnTestServer(inSchema + c.change);
        TDM dm(database.target());
        const std::string what = failure(dm, "select count(*) from DEP");
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        EXPECT_NE(what.find("程序不会改动它"), std::string::npos) << what;
        EXPECT_FALSE(dm.ADOConnection1.Connected());
    }
    // Nothing was created or changed: the database still lacks what the cases took away.
    testing_db::runOnTestServer(inSchema + "SELECT 1 FROM dep");
    EXPECT_THROW(testing_db::runOnTestServer(inSchema + "SELECT goods FROM loaddata"), std::runtime_error);
    EXPECT_THROW(testing_db::runOnTestServer(inSchema + "SELECT 1 FROM ca_schema"), std::runtime_error);
}

// Only an empty database is set up; one holding anything of another program (a table, a table
// named as ours but in mixed case, a function) is refused and left exactly as it was.
TEST_F(Server, ADatabaseOfAnotherProgramIsRefusedUntouched) {
    struct Case {
        const char* made;  // what the other program made
        const char* kind;  // the catalogue that must hold only that
    };
    const Case cases[] = {
        {"CREATE TABLE customers (id int)", "pg_class c WHERE c.relnamespace"},
        {"CREATE TABLE \"LoadData\" (\"TY_No\" text)", "pg_class c WHERE c.relnamespace"},
        {"CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1'", "pg_proc c WHERE c.pronamespace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        testing_db::TestDatabase other{testing_db::EngineKind::Postgres};
        const std::string schema = other.target().substr(other.target().find("search_path=") + 12);
        const std::string name = schema.substr(0, schema.find(','));
        testing_db::runOnTestServer("SET search_path = " + name + "; " + c.made);
        TDM dm(other.target());
        const std::string what = failure(dm, "select count(*) from DEP");
        EXPECT_NE(what.find("不是本程序建立的，也不是空的数据库"), std::string::npos) << what;
        EXPECT_NE(what.find("程序不会改动它"), std::string::npos) << what;
        // Nothing was added: the schema holds the one object it had, and no function of ours.
        testing_db::runOnTestServer(
            "DO $$ BEGIN IF (SELECT count(*) FROM " + std::string(c.kind) + " = '" + name +
            "'::regnamespace) <> 1 OR (SELECT count(*) FROM pg_proc p WHERE p.pronamespace = '" + name +
            "'::regnamespace AND p.proname LIKE 'ca\\_%') > 0 THEN RAISE EXCEPTION 'touched'; END IF; END "
            "$$");
    }
}

// A database from before the goods line's unique key: its duplicate lines go (the first stored
// stays), it gets the key, and its number reading is brought up to date, at the first connection.
TEST_F(Server, AnOlderDatabaseIsUpgradedWithItsDuplicateGoodsLinesRemoved) {
    {
        TDM first(database.target());
        first.ADOConnection1.execRaw(
            "DROP INDEX subdata_line; "
            "INSERT INTO subdata(pid, sp_no, spmc_name) VALUES ('P', '1', 'a'), ('P', '1', 'b'), ('p', '1', "
            "'c'), "
            "('P', '2', 'd'); UPDATE ca_schema SET version = 1");
    }
    TDM dm(database.target());
    TADOQuery q(dm);
    q.SetSQL("select SP_No, SPMC_Name from subData order by SP_No");
    q.Open();
    std::vector<std::string> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines.push_back(q.Fields(0).AsString() + q.Fields(1).AsString());
    EXPECT_EQ(lines, (std::vector<std::string>{"1a", "2d"}));
    EXPECT_EQ(scalar(dm, "select max(version) from ca_schema"), "3");
    EXPECT_FALSE(failure(dm, "insert into subData(Pid,SP_No) values ('P','2')").empty());
}

TEST_F(Server, AUnitOfWorkIsSeenByOtherDesksWholeOrNotAtAll) {
    TDM here(database.target()), other(database.target());
    exec(here, "insert into DEP (id,DEP_name)values(1,'a')");
    {
        ca::db::Transaction unit(here);
        exec(here, "insert into DEP (id,DEP_name)values(2,'b')");
        {
            ca::db::Transaction inner(here);
            exec(here, "insert into DEP (id,DEP_name)values(3,'c')");
        }  // the inner one is undone alone
        EXPECT_EQ(scalar(here, "select count(*) from DEP"), "2");
        EXPECT_EQ(scalar(other, "select count(*) from DEP"), "1") << "not yet kept";
        unit.commit();
    }
    EXPECT_EQ(scalar(other, "select count(*) from DEP"), "2");
    // A failing statement undoes the whole unit; the connection goes on.
    try {
        ca::db::Transaction unit(here);
        exec(here, "insert into DEP (id,DEP_name)values(4,'d')");
        exec(here, "insert into DEP (id,DEP_name)values('x','e')");
        unit.commit();
        ADD_FAILURE() << "kept";
    } catch (const DbError&) {
    }
    EXPECT_EQ(scalar(here, "select count(*) from DEP"), "2");
    EXPECT_EQ(scalar(other, "select count(*) from DEP"), "2");
}

// A unit starts on the server with its first statement. A download's unit (a copy of the
// client's data) may be confirmed before the server's disk has it; every other unit waits for it.
TEST_F(Server, UnitsStartWithTheirFirstStatementAndOnlyRefetchableOnesSkipTheDiskWait) {
    // The test server skips the disk wait for speed; this desk asks for it, as an office's server
    // does (the test database's options end the connection text).
    std::string waiting = database.target();
    waiting.insert(waiting.rfind('\''), " -csynchronous_commit=on");
    TDM here(waiting), other(database.target());
    const std::string setting = "select current_setting('synchronous_commit')";
    for (auto [durability, inside] :
         {std::pair{ca::db::Durability::Full, "on"}, std::pair{ca::db::Durability::Refetchable, "off"}}) {
        ca::db::Transaction unit(here, durability);
        EXPECT_EQ(scalar(here, setting), inside);
        exec(here, "insert into DEP (id,DEP_name)values(7,'a')");
        EXPECT_EQ(scalar(other, "select count(*) from DEP"), "0") << "not yet kept";
        exec(here, "delete from DEP");
        unit.commit();
    }
    EXPECT_EQ(scalar(here, setting), "on") << "the setting ends with the unit";
    {
        ca::db::Transaction empty(here);  // runs nothing
        empty.commit();
    }
    {
        ca::db::Transaction failing(here);
        EXPECT_FALSE(failure(here, "insert into DEP (id,DEP_name)values('x','e')").empty());
    }  // undone: the connection is outside any unit again and goes on
    exec(here, "insert into DEP (id,DEP_name)values(8,'b')");
    EXPECT_EQ(scalar(other, "select count(*) from DEP"), "1");
}

TEST_F(Server, OneDeskWaitsForAnotherDesksLockAtMostSecondsAndThenGetsAClearMessage) {
    TDM here(database.target()), other(database.target());
    exec(here, "insert into DEP (id,DEP_name)values(1,'a')");
    other.ADOConnection1.execRaw("SET lock_timeout = '200ms'");
    ca::db::Transaction unit(here);
    exec(here, "update DEP set DEP_name='b' where id=1");  // the row stays locked until the unit ends
    const std::string what = failure(other, "update DEP set DEP_name='c' where id=1");
    EXPECT_NE(what.find("已锁定"), std::string::npos) << what;
    exec(other, "insert into DEP (id,DEP_name)values(2,'x')");  // other rows are not held
    unit.commit();
    exec(other, "update DEP set DEP_name='c' where id=1");
    EXPECT_EQ(scalar(here, "select DEP_name from DEP where id=1"), "c");
}

// The settings window's connection test: it reports what the desk would find (the server's
// version and whether the database is this program's, empty or another program's) or why it cannot
// connect, never the password, and leaves the database exactly as it was.
TEST_F(Server, TheConnectionTestReportsTheDatabaseOrTheReasonAndChangesNothing) {
    const std::string schema = database.target().substr(database.target().find("search_path=") + 12);
    const std::string name = schema.substr(0, schema.find(','));
    const std::string objects =
        "SELECT count(*) FROM pg_class WHERE relnamespace = '" + name + "'::regnamespace";
    auto countIs = [&](int n) {
        testing_db::runOnTestServer("DO $$ BEGIN IF (" + objects + ") <> " + std::to_string(n) +
                                    " THEN RAISE EXCEPTION 'changed'; END IF; END $$");
    };

    ca::db::ServerProbe empty = ca::db::ProbeServer(database.target() + " password=Geheim123", 5);
    EXPECT_TRUE(empty.ok) << empty.text;
    EXPECT_EQ(empty.text.rfind("连接成功：PostgreSQL 1", 0), 0u) << empty.text;
    EXPECT_NE(empty.text.find("数据库是空的"), std::string::npos) << empty.text;
    countIs(0);  // nothing was set up

    {
        TDM desk(database.target());
        scalar(desk, "select count(*) from DEP");
    }
    ca::db::ServerProbe ours = ca::db::ProbeServer(database.target(), 5);
    EXPECT_TRUE(ours.ok) << ours.text;
    EXPECT_NE(ours.text.find("数据库是本程序的数据库"), std::string::npos) << ours.text;

    testing_db::runOnTestServer("SET search_path = " + name + "; UPDATE ca_schema SET version = 1");
    ca::db::ServerProbe older = ca::db::ProbeServer(database.target(), 5);
    EXPECT_TRUE(older.ok) << older.text;
    EXPECT_NE(older.text.find("会把它升级"), std::string::npos) << older.text;
    testing_db::runOnTestServer("SET search_path = " + name + "; DROP TABLE ca_schema");
    ca::db::ServerProbe foreign = ca::db::ProbeServer(database.target(), 5);
    EXPECT_FALSE(foreign.ok) << foreign.text;
    EXPECT_NE(foreign.text.find("不是本程序建立的，也不是空的数据库"), std::string::npos) << foreign.text;
    EXPECT_NE(foreign.text.find("不会改动它"), std::string::npos) << foreign.text;
    testing_db::runOnTestServer("SET search_path = " + name +
                                "; DO $$ BEGIN IF to_regclass('ca_schema') IS NOT NULL THEN RAISE "
                                "EXCEPTION 'changed'; END IF; END $$");

    // A server that takes the connection and never answers: the test gives up after its seconds.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string silent =
        "host=127.0.0.1 port=" + std::to_string(ntohs(address.sin_port)) + " user=clerk password=Geheim123";

    struct Case {
        std::string target;
        const char* reason;
    };
    const Case failures[] = {
        {testing_db::testServer() + " user=no_such_clerk password='Ge heim'",
         "服务器上没有用户“no_such_clerk”"},
        {"host=/tmp/ca-no-such-folder port=1 password=Geheim123", "服务器没有运行"},
        {silent, "连接超时"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.target);
        const ca::db::ServerProbe probe = ca::db::ProbeServer(c.target, 2);
        EXPECT_FALSE(probe.ok);
        EXPECT_NE(probe.text.find("无法连接数据库服务器“"), std::string::npos) << probe.text;
        EXPECT_NE(probe.text.find(c.reason), std::string::npos) << probe.text;
        EXPECT_EQ(probe.text.find("Geheim123"), std::string::npos) << probe.text;
        EXPECT_EQ(probe.text.find("heim"), std::string::npos) << probe.text;
    }
    close(listener);
}

}  // namespace
