"""Seeds for the parameter tools' fuzz targets, in the order fuzz_device_link.h reads them."""

from fuzz_input import FuzzInput

(ARRIVAL, ARRIVAL_WITH_CRCS, WRITE_TIMEOUT, READ_PARAMETERS, READ_PRODUCT, REBOOT,
 READ_TIMEOUT, TEST_REQUEST, WRITE_PARAMETERS, LINK_OPENED, LINK_CLOSED, ACTION_COUNT) = range(12)
LARGEST_PIECE = 1024


class DeviceLinkSession(FuzzInput):
    def __init__(self, english=False):
        super().__init__()
        self.boolean(english)

    def act(self, *actions):
        for action in actions:
            self.number(action, 0, 2 * ACTION_COUNT)
        return self

    def arrive(self, *pieces, completing_crcs=False):
        for piece in pieces:
            self.act(ARRIVAL_WITH_CRCS if completing_crcs else ARRIVAL)
            self.number(len(piece), 0, LARGEST_PIECE).data(piece)
        return self
