/*
 * Runs test code in a forked child and injects faults there: a file size limit, and a private
 * tmpfs of fixed size that can be filled to the last byte. It also gives a sorted directory
 * listing for checking what was left behind. InChild carries the child's text report back through
 * a pipe. LimitFileSize and MountSmallDisk change the calling process, so they belong inside the
 * body given to InChild, before FillDisk or any other writes.
 */
#include "support/Faults.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fstream>
#include <vector>

namespace vendrimoor::test {

namespace fs = std::filesystem;

std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) {
    return "child not started: no pipe";
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "child not started: no fork";
  }
  // The child closes its copy of the read end, so the parent's read sees end of file once the
  // child's write end is gone.
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& error) {
      report = std::string("child threw: ") + error.what();
    }
    std::size_t done = 0;
    // Loops because write may take fewer bytes than asked; a failed write drops the rest of the
    // report.
    while (done < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) {
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  ssize_t n = 0;
  // Reads until end of file, which comes when the child has exited. Reading before waitpid keeps a
  // child whose report is larger than the pipe's buffer from blocking forever. An EINTR retries
  // the read.
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) {
      report.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal still has whatever it wrote before that appended to the message.
  if (WIFSIGNALED(status)) {
    return "child killed by signal " + std::to_string(WTERMSIG(status)) + " after: " + report;
  }
  return report;
}

void LimitFileSize(std::uint64_t bytes) {
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

std::string MountSmallDisk(const fs::path& directory, std::uint64_t bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  // As root, a mount namespace of our own is enough; otherwise a user namespace may allow it.
  if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    return std::string("no mount namespace: ") + std::strerror(errno);
  }
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  if (::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
  // An empty text means the tmpfs is mounted.
  return {};
}

void FillDisk(const fs::path& directory) {
  const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::vector<char> block(4096, 'f');
  // Whole 4096-byte blocks first, then writes of 2048 bytes halving down to 1, so that free space
  // smaller than a block is used up too.
  while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
  }
  for (std::size_t size = 2048; fd >= 0 && size > 0; size /= 2) {
    while (::write(fd, block.data(), size) > 0) {
    }
  }
  if (fd >= 0) {
    ::close(fd);
  }
}

std::string Listing(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  // Stops at the first error without reporting it. The names are joined with single spaces, so b
  // and a give "a b".
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& name : names) {
    text += (text.empty() ? "" : " ") + name;
  }
  return text;
}

} // namespace vendrimoor::test
