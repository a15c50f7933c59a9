"""Tests of scripts/check-coroutines on small C++ snippets: what it must find and what it must let be.
Run: python3 -B -m unittest discover -s scripts/tests"""

import io
import os
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

from script_module import load_script

check = load_script("check-coroutines", "check_coroutines")

# (name, snippet, lines the check must report)
FOUND = [
    ("const reference defaulted to braces",
     "[[nodiscard]] QCoro::Task<QVariant> pushForResult(const QString &location, const QVariant &extra = {});",
     [1]),
    ("struct by value", "QCoro::Task<Result> submit(QString id,\n    SubmitOptions options = {});", [1]),
    ("qualified definition", "QCoro::Task<void> Router::go(QString to, QString from = QString())\n{\n}", [1]),
    ("template argument default", "QCoro::Task<> f(std::optional<int> limit = std::nullopt);", [1]),
    ("string literal default", "QCoro::Task<> f(QString name = \"x, y\");", [1]),
    ("macro-built default", "QCoro::Task<> f(QString name = QStringLiteral(\"guest\"));", [1]),
    ("chrono literal", "QCoro::Task<> wait(std::chrono::milliseconds span = 5ms);", [1]),
    ("virtual pure declaration", "virtual QCoro::Task<void> log(QString n, QVariantMap p = {}) = 0;", [1]),
    ("nested task type", "QCoro::Task<std::optional<QList<int>>> load(QStringList keys = {});", [1]),
    ("one finding per defaulted parameter", "QCoro::Task<> f(QByteArray a = {}, QUrl b = {});", [1, 1]),
    ("lambda", "auto f = [](const QString &s = {}) -> QCoro::Task<int> { co_return 1; };", [1]),
    ("trailing return type", "auto load(QJsonObject o = {}) -> QCoro::Task<int>;", [1]),
    ("brace-initialised awaiter", "QCoro::Task<int> f()\n{\n    co_return co_await PopAwaitable{result};\n}", [3]),
    ("qualified template awaiter", "x = co_await detail::Race<T> {race};", [1]),
    ("awaiter after other code", "co_await a();\nauto v = co_await Gate{g}; co_await b();", [2]),
    ("member returned", "if (m_grant)\n    co_return *m_grant;", [2]),
    ("member of a member", "co_return m_memory.userData;", [1]),
    ("member through this", "co_return this->result;", [1]),
    ("member after a wait, before the guard",
     "QCoro::Task<> Page::save()\n{\n    const QPointer<Page> page(this);\n    co_await store();\n"
     "    m_saved = true;\n    if (page)\n        m_done = true;\n}", [5]),
    ("member through this after a wait", "QPointer<Page> self{this};\nco_await a();\nthis->saved = true;", [3]),
    ("the second wait unchecked",
     "QPointer<Page> page(this);\nco_await a();\nif (!page)\n    co_return;\nm_a = 1;\nco_await b();\nm_b = 2;", [7]),
    ("a wait in a condition, its block unchecked",
     "QPointer<Page> page(this);\nif (co_await ask()) {\n    m_asked = true;\n}", [3]),
    ("a shared alive flag as the guard", "const Alive alive = m_alive;\nco_await a();\nm_busy = false;", [3]),
    ("after the try block that waited",
     "QPointer<Page> page(this);\ntry {\n    co_await send();\n} catch (...) {\n}\nm_sent = true;", [6]),
]

NOT_FOUND = [
    ("no defaults", "QCoro::Task<void> write(QString key, QString value) override;"),
    ("arithmetic and bool defaults",
     "QCoro::Task<> f(int n = 3, bool b = true, double d = -1.5e3, std::size_t s = 0u, qint64 q = 1'000);"),
    ("enumerator defaults", "QCoro::Task<> f(Kind kind = Kind::Go, Qt::TimerType t = Qt::CoarseTimer);"),
    ("pointer defaults", "QCoro::Task<> f(QObject *parent = nullptr, const char *name = \"x\");"),
    ("non-const reference to an existing object",
     "QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds timeout, "
     "TimerSource &timers = systemTimers());"),
    ("default in a plain function", "QString name(const QVariant &extra = {});"),
    ("default in a function returning another type", "Reply sendAndWait(QByteArray body = {});"),
    ("task variable, not a function", "QCoro::Task<int> task = make(QString(), {});"),
    ("vector of tasks", "std::vector<QCoro::Task<>> tasks(count);"),
    ("awaiter built with parentheses", "co_return co_await PopAwaitable(result);"),
    ("awaiting a call", "co_await std::move(task); co_await timers.sleep(10ms);"),
    ("commented out", "// QCoro::Task<> f(QString s = {});\n/* co_await Gate{g}; */"),
    ("inside a string", "const char *text = \"co_await Gate{g}; QCoro::Task<> f(QString s = {})\";"),
    ("raw string", "auto q = R\"(co_await Gate{g})\";"),
    ("copy of a member", "co_return Grant(*m_grant); co_return std::as_const(m_result);"),
    ("local value", "co_return *stored; co_return result;"),
    ("member's function", "co_return m_store.read(key);"),
    ("guard checked first", "QPointer<Page> page(this);\nco_await a();\nif (!page)\n    co_return;\nm_a = 1;"),
    ("guard and member in one condition", "QPointer<Page> page(this);\nco_await a();\nif (page && m_open) {}"),
    ("member inside the awaited expression", "QPointer<Page> page(this);\nco_await m_store->save(m_key);"),
    ("a lambda that reads the guard",
     "QPointer<Page> self(this);\nconst auto shown = [&] { return self && !m_closing; };\n"
     "co_await a();\nif (!shown())\n    co_return;\nm_a = 1;"),
    ("the path ends after the wait",
     "QPointer<Page> page(this);\ntry {\n    co_await a();\n    if (!page) {\n        co_await b();\n"
     "        co_return;\n    }\n} catch (...) {\n    co_return;\n}\nm_a = 1;"),
    ("co_return of a wait", "QPointer<Page> page(this);\nco_return co_await m_store->load();\n"),
    ("a wait inside a nested coroutine lambda",
     "QPointer<Page> self(this);\nconnect(s, &S::sig, this, [this] {\n"
     "    run([](auto s) -> QCoro::Task<> { try { co_await s->send(); } catch (...) {} }(m_signaling));\n"
     "});\nm_open = true;"),
    ("no guard taken", "QCoro::Task<> Store::f()\n{\n    co_await a();\n    m_x = 1;\n}"),
    ("another object's members", "QPointer<Page> page(this);\nco_await a();\nother->m_x = 1;\nother.m_y = 2;"),
    ("a shared alive flag checked", "const Alive alive = m_alive;\nco_await a();\nif (!*alive)\n    co_return;\nm_busy = false;"),
    ("a guard of another object", "QPointer<Page> page(m_page);\nco_await a();\nm_x = 1;"),
]


class CheckCoroutinesTest(unittest.TestCase):
    def test_finds(self):
        for name, snippet, lines in FOUND:
            with self.subTest(name):
                self.assertEqual([line for line, _ in check.check_text(snippet)], lines)

    def test_lets_be(self):
        for name, snippet in NOT_FOUND:
            with self.subTest(name):
                self.assertEqual(check.check_text(snippet), [])

    def test_message_names_the_parameter(self):
        [(line, message)] = check.check_text("QCoro::Task<> A::push(const QVariant &extra = {});")
        self.assertIn("A::push()", message)
        self.assertIn("const QVariant &extra = {}", message)

    def test_comment_keeps_line_numbers(self):
        snippet = "/* one\ntwo\nthree */\nQCoro::Task<> f(QUrl u = {});"
        self.assertEqual([line for line, _ in check.check_text(snippet)], [4])

    def test_reports_file_and_line_and_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "core"))
            with open(os.path.join(folder, "core", "bad.h"), "w") as f:
                f.write("#pragma once\n\nQCoro::Task<> f(QUrl u = {});\n")
            with open(os.path.join(folder, "good.cpp"), "w") as f:
                f.write("QCoro::Task<> f(QUrl u);\n")
            with open(os.path.join(folder, "notes.txt"), "w") as f:
                f.write("QCoro::Task<> f(QUrl u = {});\n")
            out, err = io.StringIO(), io.StringIO()
            with redirect_stdout(out), redirect_stderr(err):
                status = check.main(["check-coroutines", folder])
            self.assertEqual(status, 1)
            self.assertEqual(out.getvalue().splitlines(),
                             [f"{os.path.join(folder, 'core', 'bad.h')}:3: " + check.check_text(
                                 "\n\nQCoro::Task<> f(QUrl u = {});")[0][1]])

    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "good.cpp"), "w") as f:
                f.write("QCoro::Task<> f(QUrl u);\nQCoro::Task<> f() { return f(QUrl()); }\n")
            with redirect_stdout(io.StringIO()):
                self.assertEqual(check.main(["check-coroutines", folder]), 0)


if __name__ == "__main__":
    unittest.main()
