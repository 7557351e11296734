// A client written in Python from docs/PROTOCOL.md alone talks to the real
// server: the document is enough to complete the handshake, send framed
// messages the server accepts and read the server's framed text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "testkit/server_fixture.h"

namespace {

class DocClientE2E : public ServerTest {};

TEST_F(DocClientE2E, PythonClientFromTheDocumentCompletesTheHandshakeAndIsUnderstood) {
  if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
  StartServer();
  const std::string command =
      "python3 " + std::string(TM_SOURCE_DIR) + "/tests/e2e/doc_client.py " + std::to_string(Port()) + " 2>&1";
  FILE* script = ::popen(command.c_str(), "r");
  ASSERT_NE(script, nullptr);
  // Its machine report and its logon passed their trailers: a new account.
  const bool accepted = WaitForOutput("Client 1 logged in as 'PYTHON' on IP: 127.0.0.1");
  server.Command("say hello from the operator");
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, script) != nullptr) out += buffer;
  const int status = ::pclose(script);
  EXPECT_TRUE(accepted) << Output();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("handshake ok seed="), std::string::npos) << out;
  EXPECT_NE(out.find("logon reply=255\nonline=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("text channel=0 colour=200,200,255: SERVER says :hello from the operator"), std::string::npos)
      << out;
  EXPECT_EQ(OutputCount("WARNING"), 0) << Output();
}

}  // namespace
