"""A folder of files for a script test, removed afterwards: `with ScratchTree() as tree:`."""
import os
import tempfile


class ScratchTree:
    def __enter__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        return self

    def __exit__(self, *_):
        self.tmp.cleanup()

    def write(self, path, text):
        """Writes TEXT to PATH under the root, making its folders; returns the full path."""
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        return full
