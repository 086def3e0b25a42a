# Single purchase requests: the request detail screen, its attachments and
# the pending-requests dialog.
